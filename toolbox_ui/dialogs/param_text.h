// The four parameter strings of ParamText and their substitution into static texts.
#pragma once

#include <cstddef>

#include "memory_resources/toolbox_types.h"

constexpr std::size_t kParamTextLength = 255;
// Static texts are cut at this many characters once the parameters are in.
constexpr std::size_t kExpandedTextLength = 240;

// Each slot holds up to 255 bytes and a terminating zero.
extern char DAStrings[4][kParamTextLength + 1];

// Copies each non-null string into its slot.
void ParamText(const char* p0, const char* p1, const char* p2, const char* p3);
// Empties the four slots (InitDialogs).
void orva_vide_param_text();
// text (length bytes, no terminating zero) with each "^0".."^3" replaced by its slot, cut at 240
// bytes, into out (at least kExpandedTextLength bytes). Returns the length written.
std::size_t orva_developpe_param_text(const char* text, std::size_t length, char* out);
