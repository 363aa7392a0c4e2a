// 'PICT' (version 2), from a PNG or from a list of drawing operations.
//
//   - {type: PICT, id: 0, png: pit.png}          # an 8-bit pixel map, PackBits rows, frame (0, 0, h, w)
//   - type: PICT
//     id: 200
//     frame: [0, 0, 40, 60]                       # [top, left, bottom, right]
//     ops:
//       - {op: fore_color, color: red}            # black white red green blue cyan magenta yellow, or a number
//       - {op: back_color, color: white}
//       - {op: rgb_fore_color, rgb: [65535, 0, 0]} # 16-bit components (rgb_back_color likewise)
//       - {op: pen_size, size: [2, 3]}            # [width, height]
//       - {op: pen_mode, mode: 8}
//       - {op: pen_pattern, pattern: [0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA]}
//       - {op: fill_pattern, pattern: [...]}      # the pattern of the fill verb; back_pattern likewise
//       - {op: rect, verb: paint, rect: [2, 2, 10, 20]}   # verbs: frame paint erase invert fill
//       - {op: oval, verb: frame, rect: [...]}
//       - {op: round_rect, verb: paint, rect: [...], oval_size: [8, 8]}   # [width, height]
//       - {op: arc, verb: paint, rect: [...], angles: [0, 90]}           # [start, arc], degrees
//       - {op: line, from: [0, 0], to: [10, 20]}                          # [h, v] each
//       - {op: text, at: [4, 30], text: "Tolka", font: 0, size: 12, face: 0}   # font/size/face optional
//       - {op: pixels, png: stone.png, at: [10, 10]}                      # a pixel map at [h, v]
// Pixel maps keep the PNG's layer indexes (a palette PNG) or match other PNGs to the palette; the
// colour table holds one entry per index used, with a colour the layer's matcher brings back to it.
#include <map>
#include <string>

#include "tools/rsrc/pixel_map_header.h"
#include "tools/rsrc/write_pict_image.h"
#include "tools/rsrc/writer_registry.h"

namespace {

void AppendV2Header(ByteWriter& out, const TemplateRect& frame) {
  out.U16(0);  // picSize, set at the end
  AppendRect(out, frame);
  out.U16(0x0011);
  out.U16(0x02FF);
  out.U16(0x0C00);
  out.S16(-2);  // extended version 2 header: version, reserved, resolutions, source rectangle
  out.U16(0);
  out.U32(72u << 16);
  out.U32(72u << 16);
  AppendRect(out, frame);
  out.U32(0);
}

void Opcode(ByteWriter& out, unsigned op) {
  out.PadToEven();
  out.U16(op);
}

// BitsRect for rows shorter than 8 bytes (stored unpacked), PackBitsRect otherwise.
void AppendPixelMap(ByteWriter& out, const IndexedImage& image, const TemplateRect& dst) {
  const int rowBytes = (image.width + 1) & ~1;
  Opcode(out, rowBytes < 8 ? 0x0090 : 0x0098);
  AppendIndexedPixMapFields(out, rowBytes, image.width, image.height);
  AppendColorTable(out, UsedIndexes(image));
  AppendRect(out, TemplateRect{0, 0, std::int16_t(image.height), std::int16_t(image.width)});
  AppendRect(out, dst);
  out.U16(0);  // srcCopy
  std::vector<std::uint8_t> row(std::size_t(rowBytes), 0);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) row[std::size_t(x)] = image.At(x, y);
    if (rowBytes < 8) {
      for (const std::uint8_t b : row) out.U8(b);
      continue;
    }
    const Bytes packed = PackBitsRow(row.data(), rowBytes);
    if (rowBytes < 251)
      out.U8(unsigned(packed.size()));
    else
      out.U16(unsigned(packed.size()));
    out.Append(packed);
  }
}

Bytes Finish(ByteWriter& out) {
  Opcode(out, 0x00FF);
  Bytes bytes = out.Take();
  bytes[0] = std::uint8_t(bytes.size() >> 8);  // picSize: the size truncated to 16 bits
  bytes[1] = std::uint8_t(bytes.size());
  return bytes;
}

int ColorNumber(const YAML::Node& n, const WriterContext& ctx) {
  static const std::map<std::string, int> names{{"white", 30}, {"black", 33}, {"yellow", 69}, {"magenta", 137},
                                                {"red", 205},  {"cyan", 273}, {"green", 341}, {"blue", 409}};
  if (n.IsScalar()) {
    const auto it = names.find(n.Scalar());
    if (it != names.end()) return it->second;
  }
  return int(ReadInteger(n, ctx, -32768, 32767, "field 'color'"));
}

void Pattern8(ByteWriter& out, const YAML::Node& n, const WriterContext& ctx) {
  if (!n.IsSequence() || n.size() != 8) ctx.Fail(n, "field 'pattern' must list 8 bytes");
  for (std::size_t i = 0; i < 8; ++i) out.U8(unsigned(ReadInteger(n[i], ctx, 0, 255, "field 'pattern'")));
}

std::pair<int, int> Pair(const YAML::Node& n, const WriterContext& ctx, const char* what) {
  if (!n.IsSequence() || n.size() != 2) ctx.Fail(n, std::string(what) + " must be a pair of numbers");
  return {int(ReadInteger(n[0], ctx, -32768, 32767, what)), int(ReadInteger(n[1], ctx, -32768, 32767, what))};
}

unsigned Verb(Fields& f) {
  static const std::map<std::string, unsigned> verbs{
      {"frame", 0}, {"paint", 1}, {"erase", 2}, {"invert", 3}, {"fill", 4}};
  const YAML::Node n = f.Require("verb");
  const auto it = n.IsScalar() ? verbs.find(n.Scalar()) : verbs.end();
  if (it == verbs.end()) f.context().Fail(n, "field 'verb' must be frame, paint, erase, invert or fill");
  return it->second;
}

void AppendOperation(ByteWriter& out, const YAML::Node& node, const WriterContext& ctx) {
  if (!node.IsMap()) ctx.Fail(node, "each operation is a mapping with an 'op' field");
  Fields f(node, ctx, "operation");
  const YAML::Node opNode = f.Require("op");
  const std::string op = opNode.IsScalar() ? opNode.Scalar() : std::string();
  if (op == "fore_color" || op == "back_color") {
    Opcode(out, op == "fore_color" ? 0x0E : 0x0F);
    out.S32(ColorNumber(f.Require("color"), ctx));
  } else if (op == "rgb_fore_color" || op == "rgb_back_color") {
    const YAML::Node rgb = f.Require("rgb");
    if (!rgb.IsSequence() || rgb.size() != 3) ctx.Fail(rgb, "field 'rgb' must be [red, green, blue]");
    Opcode(out, op == "rgb_fore_color" ? 0x1A : 0x1B);
    for (std::size_t i = 0; i < 3; ++i) out.U16(unsigned(ReadInteger(rgb[i], ctx, 0, 65535, "field 'rgb'")));
  } else if (op == "pen_size") {
    const auto [w, h] = Pair(f.Require("size"), ctx, "field 'size'");
    Opcode(out, 0x07);
    out.S16(h);
    out.S16(w);
  } else if (op == "pen_mode") {
    Opcode(out, 0x08);
    out.S16(int(f.Integer("mode", 0, 255)));
  } else if (op == "pen_pattern" || op == "fill_pattern" || op == "back_pattern") {
    Opcode(out, op == "pen_pattern" ? 0x09 : op == "fill_pattern" ? 0x0A : 0x02);
    Pattern8(out, f.Require("pattern"), ctx);
  } else if (op == "rect" || op == "oval" || op == "round_rect" || op == "arc") {
    const unsigned verb = Verb(f);
    const TemplateRect r = f.Rect("rect");
    if (op == "round_rect") {
      const auto [w, h] = Pair(f.Require("oval_size"), ctx, "field 'oval_size'");
      Opcode(out, 0x0B);
      out.S16(h);
      out.S16(w);
    }
    const unsigned base = op == "rect" ? 0x30 : op == "round_rect" ? 0x40 : op == "oval" ? 0x50 : 0x60;
    Opcode(out, base + verb);
    AppendRect(out, r);
    if (op == "arc") {
      const auto [start, arc] = Pair(f.Require("angles"), ctx, "field 'angles'");
      out.S16(start);
      out.S16(arc);
    }
  } else if (op == "line") {
    const auto [h1, v1] = Pair(f.Require("from"), ctx, "field 'from'");
    const auto [h2, v2] = Pair(f.Require("to"), ctx, "field 'to'");
    Opcode(out, 0x20);
    out.S16(v1);
    out.S16(h1);
    out.S16(v2);
    out.S16(h2);
  } else if (op == "text") {
    const auto [h, v] = Pair(f.Require("at"), ctx, "field 'at'");
    if (f.Has("font")) {
      Opcode(out, 0x03);
      out.S16(int(f.Integer("font", -32768, 32767)));
    }
    if (f.Has("size")) {
      Opcode(out, 0x0D);
      out.S16(int(f.Integer("size", 0, 32767)));
    }
    if (f.Has("face")) {
      Opcode(out, 0x04);
      out.U8(unsigned(f.Integer("face", 0, 255)));
    }
    const std::string text = f.MacString("text", 255);
    Opcode(out, 0x28);
    out.S16(v);
    out.S16(h);
    out.PString(text);
  } else if (op == "pixels") {
    const IndexedImage image = ReadIndexedPng(f.Require("png"), ctx);
    const auto [h, v] = Pair(f.Require("at"), ctx, "field 'at'");
    AppendPixelMap(
        out, image,
        TemplateRect{std::int16_t(v), std::int16_t(h), std::int16_t(v + image.height), std::int16_t(h + image.width)});
  } else {
    ctx.Fail(opNode, "unknown operation '" + op + "'");
  }
  f.Finish();
}

}  // namespace

Bytes WritePicture(Fields& fields, const WriterContext& ctx) {
  ByteWriter out;
  const YAML::Node png = fields.Get("png");
  const YAML::Node ops = fields.Get("ops");
  if (png.IsDefined() == ops.IsDefined()) ctx.Fail(fields.node(), "a picture needs either 'png' or 'ops'");
  if (png.IsDefined()) {
    const IndexedImage image = ReadIndexedPng(png, ctx);
    const TemplateRect frame{0, 0, std::int16_t(image.height), std::int16_t(image.width)};
    AppendV2Header(out, frame);
    AppendPixelMap(out, image, frame);
    return Finish(out);
  }
  const TemplateRect frame = fields.Rect("frame");
  if (!ops.IsSequence()) ctx.Fail(ops, "field 'ops' must be a list of operations");
  AppendV2Header(out, frame);
  for (const YAML::Node& op : ops) AppendOperation(out, op, ctx);
  return Finish(out);
}
