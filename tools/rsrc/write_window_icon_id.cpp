// 'wicn' and 'wcic' (the layer's own, same id as the window or dialog): the id of its small or large
// icon, one 16-bit word.
//   icon_id: -9999
#include "tools/rsrc/writer_registry.h"

Bytes WriteWindowIconId(Fields& fields, const WriterContext& ctx) {
  ByteWriter out;
  out.S16(int(fields.Integer("icon_id", -32768, 32767)));
  return out.Take();
}
