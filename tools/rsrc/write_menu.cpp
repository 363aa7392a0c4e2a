// 'MENU': menuID, width, height, procID, filler (16 bits each; the reader skips the middle four, so
// they are 0), enableFlags (32), title, then per item its text, icon, key, mark and style bytes, and a
// zero length byte after the last item.
//   menu_id: 129            # default: the resource id
//   title: Partie           # "\x14" is the apple menu
//   enabled: true           # bit 0 of enableFlags
//   items:
//     - Nouvelle partie     # a plain string: an enabled item
//     - "-"                 # a lone "-" is a separator and is disabled
//     - {text: Quitter, key: Q, mark: 0x12, icon: 0, style: [bold], enabled: false, submenu: 200}
//   enable_flags: 0xFFFFFFFB   # every bit given at once; then no item has 'enabled' (separators
//                              # are not disabled on their own either)
#include "tools/rsrc/text_style.h"
#include "tools/rsrc/writer_registry.h"

namespace {
constexpr std::uint8_t kHierarchicalKey = 0x1B;  // the item's mark then holds the submenu's id
}

Bytes WriteMenu(Fields& fields, const WriterContext& ctx) {
  const int menuId = int(fields.IntegerOr("menu_id", -32768, 32767, ctx.currentId()));
  const std::string title = fields.MacString("title", 255);
  const YAML::Node list = fields.Require("items");
  if (!list.IsSequence()) ctx.Fail(list, "field 'items' must be a list of menu items");

  std::uint32_t flags = 0xFFFFFFFFu;
  if (!fields.BoolOr("enabled", true)) flags &= ~1u;
  bool anyItemFlag = false;

  ByteWriter items;
  std::size_t number = 0;
  for (const YAML::Node& itemNode : list) {
    ++number;
    std::string text;
    std::uint8_t icon = 0, key = 0, mark = 0, style = 0;
    bool enabled = true;
    bool enabledGiven = false;
    if (itemNode.IsScalar()) {
      text = ReadMacString(itemNode, ctx, 255, "the item text");
      enabled = text != "-";
    } else {
      Fields item(itemNode, ctx, "menu item");
      const YAML::Node textNode = item.Require("text");
      text = ReadMacString(textNode, ctx, 255, FieldName("text"));
      if (const YAML::Node n = item.Get("icon"); n.IsDefined())
        icon = std::uint8_t(ReadInteger(n, ctx, 0, 255, FieldName("icon")));
      if (const YAML::Node n = item.Get("key"); n.IsDefined()) key = ReadCharCode(n, ctx, FieldName("key"));
      if (const YAML::Node n = item.Get("mark"); n.IsDefined()) mark = ReadCharCode(n, ctx, FieldName("mark"));
      if (const YAML::Node n = item.Get("style"); n.IsDefined()) style = ReadTextStyle(n, ctx);
      if (const YAML::Node n = item.Get("submenu"); n.IsDefined()) {
        if (item.Has("key") || item.Has("mark"))
          ctx.Fail(n, "a submenu item cannot also have 'key' or 'mark' (they hold the submenu)");
        key = kHierarchicalKey;
        mark = std::uint8_t(ReadInteger(n, ctx, 0, 255, FieldName("submenu")));
      }
      if (const YAML::Node n = item.Get("enabled"); n.IsDefined()) {
        enabled = ReadBool(n, ctx, FieldName("enabled"));
        enabledGiven = true;
      } else {
        enabled = text != "-";
      }
      item.Finish();
      if (text.empty()) ctx.Fail(textNode, "a menu item text cannot be empty (a zero length ends the menu)");
    }
    if (text.empty()) ctx.Fail(itemNode, "a menu item text cannot be empty (a zero length ends the menu)");
    if (enabledGiven) anyItemFlag = true;
    if (!enabled) {
      if (number > 31) ctx.Fail(itemNode, "only items 1 to 31 can be disabled (enableFlags has 31 item bits)");
      flags &= ~(1u << number);
    }
    items.PString(text);
    items.U8(icon);
    items.U8(key);
    items.U8(mark);
    items.U8(style);
  }

  if (const YAML::Node n = fields.Get("enable_flags"); n.IsDefined()) {
    if (anyItemFlag || fields.Has("enabled"))
      ctx.Fail(n, "give 'enable_flags' or the 'enabled' fields (and separators), not both");
    flags = std::uint32_t(ReadInteger(n, ctx, 0, 0xFFFFFFFFll, FieldName("enable_flags")));
  }

  ByteWriter out;
  out.S16(menuId);
  out.U16(0);  // width: computed by the layer
  out.U16(0);  // height: computed by the layer
  out.U16(0);  // procID: the layer always uses its own menu routine
  out.U16(0);  // filler
  out.U32(flags);
  out.PString(title);
  out.Append(items.bytes());
  out.U8(0);
  return out.Take();
}
