// QuickDraw text styles as template bytes: a number, or a list of style names.
#pragma once

#include <cstdint>

#include "tools/rsrc/writer_context.h"

// bold 1, italic 2, underline 4, outline 8, shadow 16, condense 32, extend 64.
std::uint8_t ReadTextStyle(const YAML::Node& n, const WriterContext& ctx);
