/*
 * Turns a YAML style field into one byte of style bits. A scalar is read as a number from 0 to
 * 255, so a lone name must still be put in a list; a list is matched name by name against one
 * table.
 */
#include "tools/rsrc/text_style.h"

namespace {
struct StyleName {
  const char* name;
  std::uint8_t bit;
};
constexpr StyleName kStyles[] = {{"bold", 1},    {"italic", 2},    {"underline", 4}, {"outline", 8},
                                 {"shadow", 16}, {"condense", 32}, {"extend", 64}};
}  // namespace

std::uint8_t ReadTextStyle(const YAML::Node& n, const WriterContext& ctx) {
  if (n.IsScalar()) return std::uint8_t(ReadInteger(n, ctx, 0, 255, FieldName("style")));
  if (!n.IsSequence()) ctx.Fail(n, "field 'style' must be a number or a list of style names");
  std::uint8_t bits = 0;
  for (const YAML::Node& item : n) {
    bool found = false;
    for (const StyleName& s : kStyles) {
      if (item.IsScalar() && item.Scalar() == s.name) {
        // The names combine by OR: bold and outline give 1 | 8 = 9, a repeated name changes
        // nothing, and an empty list gives 0.
        bits |= s.bit;
        found = true;
      }
    }
    if (!found) ctx.Fail(item, "unknown style (known: bold, italic, underline, outline, shadow, condense, extend)");
  }
  return bits;
}
