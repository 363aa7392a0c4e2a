// 'PAT#', a list of 8 x 8 patterns, each a text picture of 8 lines of 8 characters ('#' set, '.'
// clear): a count word, then 8 bytes a pattern.
//
//   - type: PAT#
//     id: 128
//     patterns:
//       - |
//         #.#.#.#.
//         .#.#.#.#
//         ...
#include <string>

#include "tools/rsrc/writer_registry.h"

// Rows go to the output as they are parsed, with no buffer per pattern, so the row checks alone
// keep each pattern at exactly 8 bytes.
Bytes WritePatternList(Fields& fields, const WriterContext& ctx) {
  const YAML::Node list = fields.Require("patterns");
  // The upper bound keeps the count within a positive signed 16-bit word.
  if (!list.IsSequence() || list.size() == 0 || list.size() > 32767)
    ctx.Fail(list, "field 'patterns' must list at least one pattern");
  ByteWriter out;
  out.U16(unsigned(list.size()));
  for (const YAML::Node& n : list) {
    if (!n.IsScalar()) ctx.Fail(n, "a pattern is a text picture of 8 lines of 8 characters");
    const std::string& text = n.Scalar();
    int row = 0;
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(start, end - start);
      // Steps over the newline; after a last line without one, start passes the end and the loop
      // stops. A final newline adds no row.
      start = end + 1;
      if (row >= 8 || line.size() != 8) ctx.FailBelow(n, row + 1, "a pattern is 8 lines of 8 characters (. #)");
      // The leftmost character is the high bit: "#.#.#.#." gives 0xAA.
      unsigned byte = 0;
      for (int x = 0; x < 8; ++x) {
        const char c = line[std::size_t(x)];
        if (c == '#')
          byte |= 0x80u >> x;
        else if (c != '.')
          ctx.FailBelow(n, row + 1, std::string("a pattern holds only . and #, not '") + c + "'");
      }
      out.U8(byte);
      ++row;
    }
    // Catches short pictures, including empty text; a ninth line already failed above.
    if (row != 8) ctx.Fail(n, "a pattern is 8 lines of 8 characters");
  }
  return out.Take();
}
