// 'CNTL': boundsRect, value, visible, filler, max, min, procID, refCon, title.
//   bounds: [10, 10, 26, 200]
//   proc_id: 16                 # default 0 (push button); 1 check box, 2 radio button, 16 scroll bar
//   value: 0                    # default 0
//   min: 0                      # default 0
//   max: 1                      # default 0
//   visible: true               # default true
//   ref_con: 0                  # default 0
//   title: ""                   # default empty
#include "tools/rsrc/writer_registry.h"

Bytes WriteControlTemplate(Fields& fields, const WriterContext& ctx) {
  ByteWriter out;
  AppendRect(out, fields.Rect("bounds"));
  out.S16(int(fields.IntegerOr("value", -32768, 32767, 0)));
  out.U8(fields.BoolOr("visible", true) ? 1 : 0);
  out.U8(0);
  out.S16(int(fields.IntegerOr("max", -32768, 32767, 0)));
  out.S16(int(fields.IntegerOr("min", -32768, 32767, 0)));
  out.S16(int(fields.IntegerOr("proc_id", -32768, 32767, 0)));
  out.S32(std::int32_t(fields.IntegerOr("ref_con", INT32_MIN, 0xFFFFFFFFll, 0)));
  out.PString(fields.MacStringOr("title", 255, ""));
  return out.Take();
}
