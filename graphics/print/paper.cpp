/*
 * Works out the page sizes of the two papers and picks one from the environment or from a name.
 * Make derives points and printable dots from millimetres, so all sizes of a paper agree.
 */
#include "graphics/print/paper.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr double kMarginInches = 0.25;

Paper Make(PaperKind kind, double widthMM, double heightMM, std::int32_t roundW, std::int32_t roundH) {
  Paper p;
  p.kind = kind;
  p.widthPoints = widthMM * 72.0 / 25.4;
  p.heightPoints = heightMM * 72.0 / 25.4;
  p.widthMM = roundW;
  p.heightMM = roundH;
  const double margin = kMarginInches * p.resolution * 2;
  // Both margins come off and the fraction is dropped: A4 is 210 / 25.4 * 300 = 2480.3 dots wide,
  // less 150 leaves 2330.
  p.pageWidthDots = std::int32_t(widthMM / 25.4 * p.resolution - margin);
  p.pageHeightDots = std::int32_t(heightMM / 25.4 * p.resolution - margin);
  p.marginPoints = kMarginInches * 72;
  return p;
}

}  // namespace

Paper PaperOf(PaperKind kind) {
  if (kind == PaperKind::kLetter) return Make(kind, 215.9, 279.4, 216, 279);
  return Make(PaperKind::kA4, 210, 297, 210, 297);
}

PaperKind PaperKindForLocale() {
  const char* names[] = {"LC_ALL", "LC_PAPER", "LANG"};
  for (const char* n : names) {
    const char* v = std::getenv(n);
    // Unset and empty variables are passed over; the first one with a value decides alone.
    if (!v || !*v) continue;
    const std::string s = v;
    // The countries that print on Letter: the United States, Canada, Mexico, Chile, Colombia,
    // Venezuela, the Philippines, Puerto Rico and Costa Rica.
    for (const char* c : {"_US", "_CA", "_MX", "_CL", "_CO", "_VE", "_PH", "_PR", "_CR"})
      if (s.find(c) != std::string::npos) return PaperKind::kLetter;
    return PaperKind::kA4;
  }
  return PaperKind::kA4;
}

bool PaperKindFromName(const char* name, PaperKind* kind) {
  if (!name) return false;
  std::string s = name;
  // Lowers ASCII letters only, whatever the C locale.
  for (char& c : s) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (s == "a4")
    *kind = PaperKind::kA4;
  else if (s == "letter")
    *kind = PaperKind::kLetter;
  else
    return false;
  return true;
}
