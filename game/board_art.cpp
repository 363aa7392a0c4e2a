#include "game/board_art.h"

#include "graphics/color_icon.h"
#include "graphics/geometry_reading.h"
#include "graphics/picture.h"
#include "graphics/rect_math.h"
#include "memory_resources/byte_reader.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"

namespace {

// Stone looks 0-7, then the shadow.
CIconHandle iconCache[9] = {};
bool iconTried[9] = {};

CIconHandle CachedIcon(int slot, std::int16_t id) {
  if (!iconTried[slot]) {
    iconCache[slot] = GetCIcon(id);
    // A failed load is tried again next time: the resource file may not have been open yet.
    iconTried[slot] = iconCache[slot] != nullptr;
  }
  return iconCache[slot];
}

void Plot(CIconHandle icon, SInt16 h, SInt16 v) {
  if (!icon) return;
  Rect r;
  SetRect(&r, h, v, SInt16(h + 32), SInt16(v + 32));
  PlotCIcon(&r, icon);
}

}  // namespace

bool DrawPictureResource(std::int16_t id, const Rect* r) {
  PicHandle pic = GetPicture(id);
  if (!pic || !*pic) return false;
  DrawPicture(pic, r);
  ReleaseResource(reinterpret_cast<Handle>(pic));
  return true;
}

bool PictureFrame(PicHandle pic, Rect* frame) {
  if (!pic || !*pic || GetHandleSize(reinterpret_cast<Handle>(pic)) < 14) return false;
  const auto* p = reinterpret_cast<const UInt8*>(*pic);
  // Resource pictures keep their stored (big-endian) frame; only the layer's own recordings
  // (0x0011 0xCAFE) hold it natively.
  const bool native = p[10] == 0x00 && p[11] == 0x11 && p[12] == 0xCA && p[13] == 0xFE;
  if (native) {
    *frame = (*pic)->picFrame;
  } else {
    ByteReader header(p, GetHandleSize(reinterpret_cast<Handle>(pic)));
    header.Skip(2);  // picSize
    *frame = ReadRect(header);
  }
  return true;
}

bool PictureSize(std::int16_t id, SInt16* width, SInt16* height) {
  PicHandle pic = GetPicture(id);
  Rect frame;
  if (!PictureFrame(pic, &frame)) return false;
  *width = SInt16(frame.right - frame.left);
  *height = SInt16(frame.bottom - frame.top);
  ReleaseResource(reinterpret_cast<Handle>(pic));
  return true;
}

void PlotStone(std::int16_t look, SInt16 h, SInt16 v) {
  if (look < 0 || look > 7) return;
  Plot(CachedIcon(look, look), h, v);
}

void PlotStoneShadow(SInt16 h, SInt16 v) { Plot(CachedIcon(8, kShadowIcon), SInt16(h - 4), SInt16(v + 4)); }
