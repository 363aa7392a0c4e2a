/*
 * Joins a paragraph's runs in order, dropping styles and jump targets.
 */
#include "tools/help/help_document.h"

std::string ParagraphText(const HelpParagraph& paragraph) {
  std::string text;
  for (const HelpRun& run : paragraph.runs) text += run.text;
  return text;
}
