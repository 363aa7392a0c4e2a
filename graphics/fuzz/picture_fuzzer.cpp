// Pictures from outside: whatever the bytes, DrawPicture must read nothing past the picture's
// block and write nothing outside the buffers, scaled up or down, recorded or not.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "graphics/fuzz/fuzz_canvas.h"
#include "graphics/picture.h"
#include "memory_resources/memory_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2 || size > 200000) return 0;
  if (!fuzz_canvas::UseCanvas()) return 0;
  // The first byte picks the destination: same size as the frame's corner, doubled, halved,
  // offset, and whether the drawing is recorded into a picture of its own.
  const std::uint8_t how = data[0];
  Handle h = NewHandle(Size(size - 1));
  if (!h) return 0;
  std::memcpy(*h, data + 1, size - 1);
  static const Rect dsts[4] = {{0, 0, 48, 64}, {-10, -20, 86, 108}, {5, 5, 17, 21}, {0, 0, 1, 1}};
  const Rect dst = dsts[how & 3];
  PicHandle recording = nullptr;
  if (how & 4) recording = OpenPicture(&dst);
  DrawPicture(reinterpret_cast<PicHandle>(h), &dst);
  if (recording) {
    ClosePicture();
    // What was recorded must replay.
    DrawPicture(recording, &dst);
    KillPicture(recording);
  }
  DisposHandle(h);
  return 0;
}
