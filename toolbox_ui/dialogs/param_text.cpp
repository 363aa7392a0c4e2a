// ParamText: the parameter strings that static texts of dialogs and alerts take in for ^0..^3.
#include "toolbox_ui/dialogs/param_text.h"

#include <cstring>

// Keeps the four parameter strings and expands them in static texts. The slots are global and last
// between calls, so an expansion uses whatever was stored last, and a null argument leaves its
// slot unchanged.
char DAStrings[4][kParamTextLength + 1];

namespace {

void CopyInto(char* slot, const char* s) {
  if (s == nullptr) return;
  std::size_t n = 0;
  while (n < kParamTextLength && s[n]) ++n;
  std::memcpy(slot, s, n);
  slot[n] = 0;
}

}  // namespace

void ParamText(const char* p0, const char* p1, const char* p2, const char* p3) {
  CopyInto(DAStrings[0], p0);
  CopyInto(DAStrings[1], p1);
  CopyInto(DAStrings[2], p2);
  CopyInto(DAStrings[3], p3);
}

void orva_vide_param_text() {
  for (auto& slot : DAStrings) slot[0] = 0;
}

std::size_t orva_developpe_param_text(const char* text, std::size_t length, char* out) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < length && n < kExpandedTextLength; ++i) {
    if (text[i] == '^' && i + 1 < length && text[i + 1] >= '0' && text[i + 1] <= '3') {
      // Slot text is copied as it stands: a "^1" inside slot 0 is not expanded in turn.
      for (const char* p = DAStrings[text[i + 1] - '0']; *p && n < kExpandedTextLength; ++p) out[n++] = *p;
      ++i;
    } else {
      out[n++] = text[i];
    }
  }
  return n;
}
