// The papers of the portable printer: A4 and Letter at a fixed 300 dots per inch with a quarter-inch
// margin all round, so that programs see the same kind of print record as on a real printer.
#pragma once

#include <cstdint>

enum class PaperKind { kA4, kLetter };

struct Paper {
  PaperKind kind = PaperKind::kA4;
  double widthPoints = 0, heightPoints = 0;  // the sheet
  std::int32_t widthMM = 0, heightMM = 0;
  std::int32_t resolution = 300;                       // dots per inch
  std::int32_t pageWidthDots = 0, pageHeightDots = 0;  // the printable area
  double marginPoints = 18;                            // from the sheet's edges to the printable area
};

Paper PaperOf(PaperKind kind);
// Letter where the locale (LC_ALL, LC_PAPER, LANG) is of a country that uses it, else A4.
PaperKind PaperKindForLocale();
// "a4" or "letter" (any case); false for anything else.
bool PaperKindFromName(const char* name, PaperKind* kind);
