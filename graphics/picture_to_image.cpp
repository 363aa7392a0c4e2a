// PictureToImage: a 'PICT' resource rendered into a plain block of palette indexes (the desktop
// picture of the layer).
#include <cstring>

#include "graphics/geometry_reading.h"
#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/picture.h"
#include "memory_resources/byte_reader.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"

// Draws a picture resource into a temporary offscreen port and copies the result into a new handle
// of palette indexes, one byte per pixel, with no padding between rows. The image runs from (0, 0)
// to the frame's right and bottom, so the frame's left and top are not taken off the size. The
// caller owns the handle; null means failure, and width and height may have been set even then.
Handle PictureToImage(SInt16 id, SInt16* width, SInt16* height) {
  PicHandle pic = GetPicture(id);
  if (!pic || !*pic || GetHandleSize(reinterpret_cast<Handle>(pic)) < 10) return nullptr;
  ByteReader header(*pic, GetHandleSize(reinterpret_cast<Handle>(pic)));
  header.Skip(2);  // picSize
  // Resource pictures are version 1 or 2: the frame is big-endian.
  const Rect frame = ReadRect(header);
  *width = frame.right;
  *height = frame.bottom;
  if (frame.right <= 0 || frame.bottom <= 0) {
    ReleaseResource(reinterpret_cast<Handle>(pic));
    return nullptr;
  }
  GrafPtr previous = thePort;
  GrafPort port{};
  Handle image = nullptr;
  if (NewOffscreenPort(&port, frame.right, frame.bottom)) {
    DrawPicture(pic, &frame);
    image = NewHandle(Size(frame.right) * frame.bottom);
    const UInt8* bits = GetOffscreenBits(&port.portBits);
    const SInt16 stride = GetOffscreenStride(&port.portBits);
    if (image && bits) {
      // The buffer's stride may be larger than the width, so the rows are copied one by one.
      for (SInt32 y = 0; y < frame.bottom; ++y)
        std::memcpy(*image + std::size_t(y) * std::size_t(frame.right), bits + std::size_t(y) * std::size_t(stride),
                    std::size_t(frame.right));
    }
    SetPort(previous);
    DisposeOffscreenPort(&port);
  } else {
    SetPort(previous);
    if (port.visRgn) ClosePort(&port);
  }
  ReleaseResource(reinterpret_cast<Handle>(pic));
  return image;
}
