// 'MBAR': a 16-bit count, then the resource ids of the menus, left to right.
//   menus: [128, 129, 130]
#include "tools/rsrc/writer_registry.h"

Bytes WriteMenuBar(Fields& fields, const WriterContext& ctx) {
  const YAML::Node list = fields.Require("menus");
  if (!list.IsSequence()) ctx.Fail(list, "field 'menus' must be a list of menu ids");
  if (list.size() > 32767) ctx.Fail(list, "a menu bar holds at most 32767 menus");
  ByteWriter out;
  out.U16(unsigned(list.size()));
  for (const YAML::Node& id : list) out.S16(int(ReadInteger(id, ctx, -32768, 32767, "a menu id")));
  return out.Take();
}
