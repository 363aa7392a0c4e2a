/*
 * Keeps a borrowed pointer to the installed font service; with none, callers get a table of null
 * entries, never a null service.
 */
#include "graphics/font_service.h"

namespace {
const FontService kNoFonts{};
const FontService* installed = nullptr;
}  // namespace

const FontService& TheFontService() { return installed != nullptr ? *installed : kNoFonts; }

const FontService* SetFontService(const FontService* service) {
  const FontService* previous = installed;
  installed = service;
  return previous;
}
