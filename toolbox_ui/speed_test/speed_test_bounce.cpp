// The speed test's last part: a picture falling and bouncing around the screen until a click.
// Positions and speeds are 8.8 fixed-point pixels; the gravity is added to the vertical speed
// each frame (downwards in two rounds of three, upwards in the third).
#include <algorithm>
#include <cstdio>

#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/picture.h"
#include "graphics/port_colors.h"
#include "graphics/shapes.h"
#include "memory_resources/memory_manager.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/speed_test/speed_test_kinds.h"
#include "toolbox_ui/speed_test/speed_test_random.h"

namespace {

constexpr SInt32 kOne = 256;
// 20/256 pixel per frame per frame at one frame a tick; it follows the measured frame time.
constexpr SInt32 kStartGravity = 20;
constexpr SInt32 kLeastGravity = 1;
constexpr SInt32 kMostGravity = 128;
// A bounce keeps 7/8 of the speed.
constexpr SInt32 kBounceKeepNumerator = 7;
constexpr SInt32 kBounceKeepDenominator = 8;

struct Bouncer {
  PicHandle picture = nullptr;
  SInt16 width = kBounceOvalSize;
  SInt16 height = kBounceOvalSize;
  SInt32 h = 0, v = 0;    // top-left, 8.8
  SInt32 dh = 0, dv = 0;  // speed, 8.8 per frame
  SInt32 limitH = 0, limitV = 0;
};

Rect At(const Bouncer& b) {
  const SInt16 left = SInt16(screenBits.bounds.left + b.h / kOne);
  const SInt16 top = SInt16(screenBits.bounds.top + b.v / kOne);
  return Rect{top, left, SInt16(top + b.height), SInt16(left + b.width)};
}

// What a frame drawn at At(b) may cover: a painted oval reaches one row and one column beyond
// its rectangle.
Rect Covered(const Bouncer& b) {
  Rect r = At(b);
  ++r.bottom;
  ++r.right;
  return r;
}

// A resource picture's frame as stored, big-endian; false when there is none to read.
bool StoredFrame(PicHandle picture, Rect* frame) {
  if (picture == nullptr || *picture == nullptr || GetHandleSize(reinterpret_cast<Handle>(picture)) < 10) return false;
  const auto* p = reinterpret_cast<const UInt8*>(*picture);
  auto word = [p](int at) { return SInt16(UInt16((p[at] << 8) | p[at + 1])); };
  *frame = Rect{word(2), word(4), word(6), word(8)};
  return true;
}

void StartRound(Bouncer& b, int round) {
  b.picture = GetPicture(SInt16(kFirstBouncePicture - round % 3));
  b.width = kBounceOvalSize;
  b.height = kBounceOvalSize;
  Rect frame;
  if (StoredFrame(b.picture, &frame)) {
    b.width = SInt16(std::clamp<SInt32>(SInt32(frame.right) - frame.left, 1, 1024));
    b.height = SInt16(std::clamp<SInt32>(SInt32(frame.bottom) - frame.top, 1, 1024));
  } else {
    b.picture = nullptr;
  }
  const SInt32 screenWidth = SInt32(screenBits.bounds.right) - screenBits.bounds.left;
  const SInt32 screenHeight = SInt32(screenBits.bounds.bottom) - screenBits.bounds.top;
  b.limitH = std::max<SInt32>(0, screenWidth - b.width) * kOne;
  b.limitV = std::max<SInt32>(0, screenHeight - b.height) * kOne;
  b.h = SInt32(orva_hasard(0, SInt16(std::min<SInt32>(b.limitH / kOne + 1, 32767)))) * kOne;
  b.v = round % 3 == 2 ? b.limitV : 0;
  b.dh = SInt32(orva_hasard(2 * kOne, 6 * kOne)) * (orva_hasard(0, 2) == 0 ? 1 : -1);
  b.dv = 0;
}

// Moves one coordinate, bouncing off 0 and the limit with some speed lost.
void Move(SInt32& at, SInt32& speed, SInt32 limit) {
  at += speed;
  if (at < 0) {
    at = std::min(-at, limit);
    speed = -speed * kBounceKeepNumerator / kBounceKeepDenominator;
  } else if (at > limit) {
    at = std::max<SInt32>(0, 2 * limit - at);
    speed = -speed * kBounceKeepNumerator / kBounceKeepDenominator;
  }
}

void Draw(const Bouncer& b) {
  const Rect r = At(b);
  if (b.picture != nullptr) {
    DrawPicture(b.picture, &r);
  } else {
    ForeColor(yellowColor);
    PaintOval(&r);
  }
}

}  // namespace

SInt32 orva_test_vitesse_rebonds(void (*write)(const char* text)) {
  PenNormal();
  ForeColor(whiteColor);
  BackColor(blackColor);
  SInt32 gravity = kStartGravity;
  SInt32 frames = 0;
  Bouncer b;
  for (int round = 0;; ++round) {
    write(kSpeedTestPictureLabel);
    if (round > 0) {
      const Rect last = Covered(b);
      EraseRect(&last);
    }
    StartRound(b, round);
    const SInt32 pull = round % 3 == 2 ? -gravity : gravity;
    const SInt32 start = toolbox_events::Ticks();
    Draw(b);
    for (SInt32 frame = 0; frame < kBounceFramesPerRound; ++frame) {
      if (toolbox_events::Button() != 0) return frames;
      const Rect old = Covered(b);
      b.dv += pull;
      Move(b.h, b.dh, b.limitH);
      Move(b.v, b.dv, b.limitV);
      EraseRect(&old);
      Draw(b);
      ++frames;
    }
    const SInt32 elapsed = SInt32(UInt32(toolbox_events::Ticks()) - UInt32(start));
    char line[40];
    std::snprintf(line, sizeof line, kSpeedTestTicksFormat, long(elapsed));
    write(line);
    // At one frame a tick the gravity is its starting value; slower frames fall further each.
    gravity = std::clamp<SInt32>((kStartGravity * elapsed + kBounceFramesPerRound / 2) / kBounceFramesPerRound,
                                 kLeastGravity, kMostGravity);
  }
}
