#include "game/hand.h"

#include <cstdlib>

#include "game/board_art.h"
#include "game/board_drawing.h"
#include "game/board_geometry.h"
#include "game/display_services.h"
#include "game/game_state.h"
#include "game/offscreen_ports.h"
#include "game/preferences.h"
#include "graphics/bit_transfer.h"
#include "graphics/grafport.h"
#include "graphics/picture.h"
#include "graphics/port_scope.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "memory_resources/resource_manager.h"
#include "platform/ticks.h"

HandSprite handSprite{{0, 0, 0, 0}, nullptr, nullptr};
Rect handRect{0, 0, 0, 0};
std::int16_t handOffsetH = 0;
std::int16_t handOffsetV = 0;
std::uint8_t handSide = 0;
GrafPtr cleanBuffer = nullptr;
GrafPtr composeBuffer = nullptr;
std::int16_t minHandStep = 0;

namespace {

constexpr const char* kNoMemoryText = "Pas assez de place memoire";
constexpr Rect kWholeBoard{0, 0, kBoardHeight, kBoardWidth};

void FreeBuffers() {
  DisposeOffscreen(cleanBuffer);
  DisposeOffscreen(composeBuffer);
  cleanBuffer = nullptr;
  composeBuffer = nullptr;
}

void FreeSprite() {
  DisposeOffscreen(handSprite.image);
  DisposeOffscreen(handSprite.mask);
  handSprite = HandSprite{{0, 0, 0, 0}, nullptr, nullptr};
}

// A picture drawn into a port of its own size; null when it is missing or memory is short.
GrafPtr PictureInPort(std::int16_t id, Rect* frameOut) {
  PicHandle pic = GetPicture(id);
  Rect frame;
  if (!PictureFrame(pic, &frame)) return nullptr;
  OffsetRect(&frame, SInt16(-frame.left), SInt16(-frame.top));
  GrafPtr port = frame.right > 0 && frame.bottom > 0 ? NewOffscreen(frame.right, frame.bottom) : nullptr;
  if (port) {
    PortScope scope(port);
    DrawPicture(pic, &frame);
  }
  ReleaseResource(reinterpret_cast<Handle>(pic));
  *frameOut = frame;
  return port;
}

bool LoadSprite(std::int16_t imageId, std::int16_t maskId) {
  handSprite = HandSprite{{0, 0, 0, 0}, nullptr, nullptr};
  Rect frame, maskFrame;
  GrafPtr image = PictureInPort(imageId, &frame);
  if (!image) return false;
  GrafPtr mask = PictureInPort(maskId, &maskFrame);
  if (!mask) {
    DisposeOffscreen(image);
    return false;
  }
  handSprite = HandSprite{frame, image, mask};
  return true;
}

// The window above the message box while messages are shown, else the whole board: what the hand
// may touch there without wiping a message.
Rect AboveMessageBox() {
  Rect r;
  SetRect(&r, 0, 0, kBoardWidth, messagesOn ? kMessageBoxRect.top : kBoardHeight);
  return r;
}

// Copies of the whole board to the window in two seconds, as the first hand of the run measures.
// The message box is left out of the copy so that a message shown before the hand stays; the
// copy is otherwise the full window.
std::int32_t CountWindowCopies() {
  GameDisplayServices& s = TheGameDisplayServices();
  PortScope port(mainWindow);
  ClipScope clip(AboveMessageBox());
  const std::int32_t t0 = s.tickCount();
  while (s.tickCount() == t0) {
  }
  std::int32_t copies = 0;
  while (!TicksReached(s.tickCount(), t0, 120)) {
    CopyBits(&composeBuffer->portBits, &mainWindow->portBits, &kWholeBoard, &kWholeBoard, srcCopy, nullptr);
    ++copies;
  }
  return copies;
}

// Gives each glide step its frame: the first goes at once, each later one when its frame has
// come; a step that comes late starts the schedule again from there.
struct StepPacer {
  bool started = false;
  std::uint64_t next = 0;  // microseconds

  void WaitForNextStep() {
    GameDisplayServices& s = TheGameDisplayServices();
    std::uint64_t now = s.milliseconds() * 1000;
    if (!started) {
      started = true;
      next = now + kHandStepMicroseconds;
      return;
    }
    while (now < next) now = s.milliseconds() * 1000;
    next = now - next > kHandStepMicroseconds ? now + kHandStepMicroseconds : next + kHandStepMicroseconds;
  }
};

}  // namespace

std::int16_t HandStepForCopyCount(std::int32_t copies) {
  if (copies <= 0) return 32;
  std::int32_t step = 184 / copies;
  if (step < 4) step = 4;
  if (step > 32) step = 32;
  return std::int16_t(step);
}

void BringHand(std::uint8_t side) {
  if (!handOn || !mainWindow || HandActive()) return;
  handSide = side;
  cleanBuffer = NewOffscreen(kBoardWidth, kBoardHeight);
  composeBuffer = cleanBuffer ? NewOffscreen(kBoardWidth, kBoardHeight) : nullptr;
  if (!composeBuffer) {
    FreeBuffers();
    TheGameDisplayServices().alertMessage(kNoMemoryText);
    return;
  }
  DrawWholeBoard(cleanBuffer);
  CopyPortRect(cleanBuffer, composeBuffer, &kWholeBoard);
  const bool computer = side == 1;
  if (!LoadSprite(computer ? kComputerHandPicture : kHumanHandPicture, computer ? kComputerHandMask : kHumanHandMask)) {
    FreeBuffers();
    return;
  }
  handRect = handSprite.frame;
  OffsetRect(&handRect, SInt16(320 - handSprite.frame.right / 2), computer ? SInt16(-144) : SInt16(270));
  handOffsetH = 0;
  handOffsetV = computer ? -90 : 102;
  if (minHandStep == 0) minHandStep = HandStepForCopyCount(CountWindowCopies());
  DrawHand(nullptr);
}

void DrawHand(const Rect* oldRect) {
  if (!HandActive() || !composeBuffer || !mainWindow) return;
  PortScope port(composeBuffer);
  const Rect bounds = handSprite.mask->portRect;
  Rect dst = bounds;
  OffsetRect(&dst, handRect.left, handRect.top);
  CopyMask(&handSprite.image->portBits, &handSprite.mask->portBits, &composeBuffer->portBits, &bounds, &bounds, &dst);
  SetPort(mainWindow);
  ClipScope clip(kHandBand);
  Rect shown = handRect;
  if (oldRect) UnionRect(oldRect, &handRect, &shown);
  CopyBits(&composeBuffer->portBits, &mainWindow->portBits, &shown, &shown, srcCopy, nullptr);
}

void DrawHandInto(GrafPtr port) {
  if (!HandActive() || !port) return;
  PortScope scope(port);
  ClipScope clip(kHandBand);
  const Rect bounds = handSprite.mask->portRect;
  Rect dst = bounds;
  OffsetRect(&dst, handRect.left, handRect.top);
  CopyMask(&handSprite.image->portBits, &handSprite.mask->portBits, &port->portBits, &bounds, &bounds, &dst);
}

// The glide keeps the step rule and the measured smallest step, which made the hand travel at
// the speed of the copies on the machines it was measured on: there one step (wipe, mask and copy
// of a hand-sized rectangle) took about as long as a frame of the display. Today a step takes
// microseconds and the hand would jump, so each step is also given one 60 Hz frame on the clock
// (kHandStepMicroseconds). A machine slower than that is not held back further: a late step starts
// the schedule afresh rather than hurrying the next ones.
void MoveHandTo(SInt16 h, SInt16 v) {
  if (!HandActive()) return;
  const SInt32 targetH = SInt32(h) + handOffsetH;
  const SInt32 targetV = SInt32(v) + handOffsetV;
  StepPacer pacer;
  for (;;) {
    const SInt32 cx = (SInt32(handRect.left) + handRect.right) / 2;
    const SInt32 cy = (SInt32(handRect.top) + handRect.bottom) / 2;
    // The distance still to go, over 48: far moves go fast and slow down as they arrive.
    SInt32 step = (std::abs(cx - targetH) + std::abs(cy - targetV)) / 48;
    if (step < minHandStep) step = minHandStep;
    if (step > 32) step = 32;
    if (step < 1) step = 1;  // a hand glided before any measurement still arrives
    SInt32 dh = targetH - cx, dv = targetV - cy;
    if (dh > step) dh = step;
    if (dh < -step) dh = -step;
    if (dv > step) dv = step;
    if (dv < -step) dv = -step;
    CopyPortRect(cleanBuffer, composeBuffer, &handRect);
    const Rect old = handRect;
    OffsetRect(&handRect, SInt16(dh), SInt16(dv));
    pacer.WaitForNextStep();
    DrawHand(&old);
    if (dh == 0 && dv == 0) break;
  }
}

void MoveHandToPit(std::int16_t pit) {
  Rect r;
  PitRect(pit, &r);
  MoveHandTo(SInt16(r.left + 47), SInt16(r.top + 47));
}

void ParkHand() {
  if (!HandActive()) return;
  const SInt16 cx = SInt16((SInt32(handRect.left) + handRect.right) / 2);
  MoveHandTo(SInt16(cx - handOffsetH), handSide == 1 ? SInt16(80) : SInt16(270));
  {
    PortScope port(mainWindow);
    ClipScope clip(AboveMessageBox());
    CopyBits(&cleanBuffer->portBits, &mainWindow->portBits, &handRect, &handRect, srcCopy, nullptr);
  }
  handRect = Rect{0, 0, 0, 0};
  FreeBuffers();
  FreeSprite();
}
