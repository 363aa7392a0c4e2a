// A help document as the help compiler sees it: topics of styled paragraphs, every text already in
// Windows code page 1252 (the character set of WinHelp 3.1 files).
#pragma once

#include <string>
#include <vector>

struct HelpRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  std::string jumpTo;  // the context name of the topic this run jumps to; empty for plain text
};

enum class HelpParagraphKind { Heading, Body, Bullet, Numbered };

struct HelpParagraph {
  HelpParagraphKind kind = HelpParagraphKind::Body;
  int number = 0;  // the number of a numbered item
  std::vector<HelpRun> runs;
};

struct HelpTopic {
  std::string context;  // context name: letters, digits, '_' and '.'
  std::string title;
  std::vector<std::string> keywords;
  std::vector<HelpParagraph> paragraphs;
};

struct HelpDocument {
  std::string title;              // the viewer's window title
  std::string copyright;          // shown in the viewer's About box
  std::vector<HelpTopic> topics;  // the first is the contents topic
};
