// 'ALRT': boundsRect, itemsID, stages (12 bytes), then an optional positioning word.
//   bounds: [80, 100, 200, 420]
//   items_id: 1001              # default: the resource id
//   default_item: 1             # 1 or 2: sets the stages word to 0x5555 or 0xDDDD
//   stages: 0x5555              # or the word itself (only its top bit is read: default item 2)
//   position: alert_main_screen # optional
#include "tools/rsrc/window_position.h"
#include "tools/rsrc/writer_registry.h"

Bytes WriteAlertTemplate(Fields& fields, const WriterContext& ctx) {
  ByteWriter out;
  AppendRect(out, fields.Rect("bounds"));
  out.S16(int(fields.IntegerOr("items_id", -32768, 32767, ctx.currentId())));
  std::uint16_t stages = 0x5555;  // every stage: item 1 default, box drawn, sound 1
  const YAML::Node defaultItem = fields.Get("default_item");
  const YAML::Node stagesNode = fields.Get("stages");
  if (defaultItem.IsDefined() && stagesNode.IsDefined())
    ctx.Fail(stagesNode, "give 'default_item' or 'stages', not both");
  if (defaultItem.IsDefined())
    stages = ReadInteger(defaultItem, ctx, 1, 2, FieldName("default_item")) == 2 ? 0xDDDD : 0x5555;
  if (stagesNode.IsDefined()) stages = std::uint16_t(ReadInteger(stagesNode, ctx, 0, 0xFFFF, FieldName("stages")));
  out.U16(stages);
  if (const YAML::Node n = fields.Get("position"); n.IsDefined()) out.U16(ReadPositionWord(n, ctx));
  return out.Take();
}
