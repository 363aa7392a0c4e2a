/*
 * Turns a YAML position field into the 16-bit word for a window template. A scalar is first
 * compared with the name table, case included, and read as a number only if it starts with a
 * digit.
 */
#include "tools/rsrc/window_position.h"

namespace {
struct PositionName {
  const char* name;
  std::uint16_t word;
};
constexpr PositionName kPositions[] = {
    {"no_position", 0x0000},           {"center_main_screen", 0x280A},   {"alert_main_screen", 0x300A},
    {"stagger_main_screen", 0x380A},   {"center_parent_window", 0xA80A}, {"alert_parent_window", 0xB00A},
    {"stagger_parent_window", 0xB80A},
};
}  // namespace

std::uint16_t ReadPositionWord(const YAML::Node& n, const WriterContext& ctx) {
  if (n.IsScalar())
    for (const PositionName& p : kPositions)
      if (n.Scalar() == p.name) return p.word;
  // Testing the first character sends a misspelt name, and also a negative number, to the message
  // below that lists the accepted names.
  if (n.IsScalar() && !n.Scalar().empty() && ((n.Scalar()[0] >= '0' && n.Scalar()[0] <= '9')))
    return std::uint16_t(ReadInteger(n, ctx, 0, 0xFFFF, FieldName("position")));
  ctx.Fail(n,
           "field 'position' must be a number or one of no_position, center_main_screen, alert_main_screen, "
           "stagger_main_screen, center_parent_window, alert_parent_window, stagger_parent_window");
}
