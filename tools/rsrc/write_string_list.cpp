// 'STR#': a 16-bit count, then the strings, each a length byte and its characters.
//   strings: ["first", "second"]
#include "tools/rsrc/writer_registry.h"

Bytes WriteStringList(Fields& fields, const WriterContext& ctx) {
  const YAML::Node list = fields.Require("strings");
  if (!list.IsSequence()) ctx.Fail(list, "field 'strings' must be a list of strings");
  if (list.size() > 32767) ctx.Fail(list, "a string list holds at most 32767 strings");
  ByteWriter out;
  out.U16(unsigned(list.size()));
  for (const YAML::Node& s : list) out.PString(ReadMacString(s, ctx, 255, "a string of the list"));
  return out.Take();
}
