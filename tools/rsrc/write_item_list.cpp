// 'DITL': a 16-bit count minus 1, then per item: 4 bytes left for the item handle, the display
// rectangle, a type byte (+128 when disabled), a data length byte and the data, padded to an even
// length so the next item starts on a word.
//   items:
//     - {kind: button, rect: [90, 230, 110, 300], text: OK}
//     - {kind: static_text, rect: [10, 70, 80, 300], text: "^0", enabled: false}
//     - {kind: icon, rect: [10, 20, 42, 52], resource: 134}
// kinds: user (0), button (4), check_box (5), radio_button (6), control (7, resource = CNTL id),
// static_text (8), edit_text (16), icon (32, resource = icon id), picture (64, resource = PICT id).
#include <string_view>

#include "tools/rsrc/writer_registry.h"

namespace {

enum class ItemData { kNone, kText, kResourceId };

struct ItemKind {
  const char* name;
  std::uint8_t type;
  ItemData data;
};

constexpr ItemKind kKinds[] = {
    {"user", 0, ItemData::kNone},         {"button", 4, ItemData::kText},        {"check_box", 5, ItemData::kText},
    {"radio_button", 6, ItemData::kText}, {"control", 7, ItemData::kResourceId}, {"static_text", 8, ItemData::kText},
    {"edit_text", 16, ItemData::kText},   {"icon", 32, ItemData::kResourceId},   {"picture", 64, ItemData::kResourceId},
};
constexpr std::uint8_t kItemDisable = 128;

const ItemKind* FindKind(const YAML::Node& n) {
  if (!n.IsScalar()) return nullptr;
  for (const ItemKind& k : kKinds)
    if (n.Scalar() == k.name) return &k;
  return nullptr;
}

}  // namespace

Bytes WriteItemList(Fields& fields, const WriterContext& ctx) {
  const YAML::Node list = fields.Require("items");
  if (!list.IsSequence()) ctx.Fail(list, "field 'items' must be a list of dialog items");
  if (list.size() > 32767) ctx.Fail(list, "an item list holds at most 32767 items");
  ByteWriter out;
  out.U16(unsigned(list.size() - 1) & 0xFFFF);  // 0xFFFF for an empty list
  for (const YAML::Node& itemNode : list) {
    Fields item(itemNode, ctx, "dialog item");
    const YAML::Node kindNode = item.Require("kind");
    const ItemKind* kind = FindKind(kindNode);
    if (kind == nullptr)
      ctx.Fail(kindNode,
               "unknown item kind (known: user, button, check_box, radio_button, control, static_text, "
               "edit_text, icon, picture)");
    const TemplateRect rect = item.Rect("rect");
    const bool enabled = item.BoolOr("enabled", true);
    ByteWriter data;
    switch (kind->data) {
      case ItemData::kNone:
        break;
      case ItemData::kText:
        data.Append(item.MacStringOr("text", 255, ""));
        break;
      case ItemData::kResourceId:
        data.S16(int(item.Integer("resource", -32768, 32767)));
        break;
    }
    item.Finish();
    out.U32(0);  // item handle, filled in by the Dialog Manager
    AppendRect(out, rect);
    out.U8(kind->type | (enabled ? 0 : kItemDisable));
    out.U8(unsigned(data.size()));
    out.Append(data.bytes());
    out.PadToEven();
  }
  return out.Take();
}
