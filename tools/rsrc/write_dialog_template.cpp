// 'DLOG': boundsRect, procID, visible, filler, goAwayFlag, filler, refCon, itemsID, title, then one
// byte the reader always skips (whatever the title's length), then an optional positioning word.
//   bounds: [60, 80, 260, 400]
//   proc_id: 1                  # default 1 (modal dialog frame)
//   visible: true               # default true
//   go_away: false              # default false
//   ref_con: 0                  # default 0
//   items_id: 2000              # default: the resource id
//   title: ""                   # default empty
//   position: center_main_screen   # optional; when present the layer places the dialog by it
#include "tools/rsrc/window_position.h"
#include "tools/rsrc/writer_registry.h"

Bytes WriteDialogTemplate(Fields& fields, const WriterContext& ctx) {
  ByteWriter out;
  AppendRect(out, fields.Rect("bounds"));
  out.S16(int(fields.IntegerOr("proc_id", -32768, 32767, 1)));
  out.U8(fields.BoolOr("visible", true) ? 1 : 0);
  out.U8(0);
  out.U8(fields.BoolOr("go_away", false) ? 1 : 0);
  out.U8(0);
  out.S32(std::int32_t(fields.IntegerOr("ref_con", INT32_MIN, 0xFFFFFFFFll, 0)));
  out.S16(int(fields.IntegerOr("items_id", -32768, 32767, ctx.currentId())));
  out.PString(fields.MacStringOr("title", 255, ""));
  out.U8(0);  // the byte the reader skips after the title
  if (const YAML::Node n = fields.Get("position"); n.IsDefined()) out.U16(ReadPositionWord(n, ctx));
  return out.Take();
}
