// 'WIND': boundsRect, procID, visible, filler, goAwayFlag, filler, refCon, title. The reader stops
// after the title, so a positioning word is written only when asked for (word-aligned, as classic).
//   bounds: [40, 0, 440, 640]   # top, left, bottom, right
//   proc_id: 0                  # default 0 (document window)
//   visible: true               # default true
//   go_away: true               # default true
//   ref_con: 0                  # default 0
//   title: Tolka                # default empty
//   position: center_main_screen   # optional
#include "tools/rsrc/window_position.h"
#include "tools/rsrc/writer_registry.h"

Bytes WriteWindowTemplate(Fields& fields, const WriterContext& ctx) {
  ByteWriter out;
  AppendRect(out, fields.Rect("bounds"));
  out.S16(int(fields.IntegerOr("proc_id", -32768, 32767, 0)));
  out.U8(fields.BoolOr("visible", true) ? 1 : 0);
  out.U8(0);
  out.U8(fields.BoolOr("go_away", true) ? 1 : 0);
  out.U8(0);
  out.S32(std::int32_t(fields.IntegerOr("ref_con", INT32_MIN, 0xFFFFFFFFll, 0)));
  out.PString(fields.MacStringOr("title", 255, ""));
  if (const YAML::Node n = fields.Get("position"); n.IsDefined()) {
    const std::uint16_t word = ReadPositionWord(n, ctx);
    out.PadToEven();
    out.U16(word);
  }
  return out.Take();
}
