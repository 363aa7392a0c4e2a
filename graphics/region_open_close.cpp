// OpenRgn and CloseRgn: what is drawn between them is recorded, then replayed on a scratch port
// whose fill slot and line routine feed the region being built.
#include <cstring>
#include <vector>

#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/picture_recorder.h"
#include "graphics/pixel_driver.h"
#include "graphics/polygon.h"
#include "graphics/region.h"
#include "graphics/shapes.h"
#include "memory_resources/memory_manager.h"

namespace {

// The capture picture: the frame, then entries of opcode (2 bytes), length (4 bytes) and data.
// The open capture's block grows by doubling and is cut to the bytes written when it closes: an
// outline of thousands of lines would otherwise move its whole block for every entry.
class CaptureRecorder : public PictureRecorder {
 public:
  Handle Open(const Rect* frame) override {
    if (!thePort) return nullptr;
    Handle h = NewHandle(0);
    if (!h) return nullptr;
    if (open_) Finish(open_);  // a capture opened inside another: the outer one ends here
    open_ = h;
    used_ = 0;
    Append(h, frame, Size(sizeof(Rect)));
    thePort->picSave = h;
    HidePen();
    return h;
  }
  void Close() override {
    if (!thePort || !thePort->picSave) return;
    Finish(thePort->picSave);
    thePort->picSave = nullptr;
    ShowPen();
  }
  void Kill(Handle picture) override {
    if (picture == open_) open_ = nullptr;
    if (picture) DisposHandle(picture);
  }
  void Record(UInt16 opcode, const void* data, Size length) override {
    Handle h = thePort ? thePort->picSave : nullptr;
    if (!h || length < 0) return;
    const UInt32 len = UInt32(length);
    Append(h, &opcode, 2);
    Append(h, &len, 4);
    if (length > 0 && data) Append(h, data, length);
  }

 private:
  Handle open_ = nullptr;  // the capture being written, whose block may hold more than used_
  Size used_ = 0;

  // Appends to h; a piece that cannot get its memory is left out.
  void Append(Handle h, const void* data, Size length) {
    if (h != open_) {
      const Size old = GetHandleSize(h);
      SetHandleSize(h, old + length);
      if (MemError() != noErr) return;
      std::memcpy(*h + old, data, std::size_t(length));
      return;
    }
    const Size need = used_ + length;
    if (need > GetHandleSize(h)) {
      const Size doubled = need < (Size(1) << 29) ? 2 * need : need;
      SetHandleSize(h, doubled);
      if (MemError() != noErr) SetHandleSize(h, need);
      if (MemError() != noErr) return;
    }
    std::memcpy(*h + used_, data, std::size_t(length));
    used_ = need;
  }

  // The block cut to what was written (the room beyond, should it stay, is zeros: entries of
  // opcode 0 and no data, which the replay passes over).
  void Finish(Handle h) {
    if (h != open_) return;
    open_ = nullptr;
    const Size size = GetHandleSize(h);
    if (size <= used_) return;
    SetHandleSize(h, used_);
    if (MemError() != noErr) std::memset(*h + used_, 0, std::size_t(size - used_));
  }
};

CaptureRecorder captureRecorder;

// From OpenRgn to CloseRgn.
struct OpenState {
  bool open = false;
  bool closing = false;  // inside CloseRgn: a nested capture (a filled round rectangle
                         // being replayed) is refused
  GrafPtr port = nullptr;
  Handle picture = nullptr;  // the capture picture
  Handle displacedPicSave = nullptr;
  PictureRecorder* displacedRecorder = nullptr;
};

OpenState state;

// The last captures CloseRgn made: what each replayed and the region that came out. The replay is
// a function of those bytes and the scratch port's frame alone, so pictures that fill the same
// shapes again and again (a huge one costing a region of thousands of rows each time; a drawing
// recorded and played back fills each of its shapes twice) build each once. Small recordings
// only; one that ran short of memory is not kept. The oldest gives way to a new one.
struct LastCapture {
  std::vector<char> key;  // see CaptureKey
  std::vector<char> region;
};

constexpr std::size_t kRememberedCaptures = 8;
LastCapture lastCaptures[kRememberedCaptures];
std::size_t oldestCapture = 0;

// The remembered capture of key, or null.
const LastCapture* FindCapture(const std::vector<char>& key) {
  for (const LastCapture& c : lastCaptures) {
    if (!c.key.empty() && c.key == key) return &c;
  }
  return nullptr;
}
// Set when a replay step could not get its memory: the region that comes out is then not the one
// the bytes describe, and must not be remembered for them.
bool replayShortOfMemory = false;
constexpr std::size_t kMaxRememberedPicture = 1 << 12;

// The key: the scratch port's bounds and portRect, the window (all zeros for none), the picture.
std::vector<char> CaptureKey(const GrafPort& scratch, const Rect* window, const std::vector<char>& pic) {
  std::vector<char> key(3 * sizeof(Rect) + pic.size());
  std::memcpy(key.data(), &scratch.portBits.bounds, sizeof(Rect));
  std::memcpy(key.data() + sizeof(Rect), &scratch.portRect, sizeof(Rect));
  const Rect none{};
  std::memcpy(key.data() + 2 * sizeof(Rect), window ? window : &none, sizeof(Rect));
  if (!pic.empty()) std::memcpy(key.data() + 3 * sizeof(Rect), pic.data(), pic.size());
  return key;
}

// dst becomes the remembered region; false (dst as it was) when it cannot take its size.
bool RecallCapture(const LastCapture& capture, RgnHandle dst) {
  const Size size = Size(capture.region.size());
  SetHandleSize(reinterpret_cast<Handle>(dst), size);
  if (MemError() != noErr) return false;
  std::memcpy(*dst, capture.region.data(), capture.region.size());
  return true;
}

void CollectFill(SInt16 left, SInt16 top, SInt16 right, SInt16 bottom, SInt16, SInt16) {
  orva_region_ajoute_rect(left, top, right, bottom);
}

template <class T>
bool Read(const std::vector<char>& bytes, std::size_t at, std::size_t length, T* out) {
  if (length < sizeof(T) || at + sizeof(T) > bytes.size()) return false;
  std::memcpy(out, bytes.data() + at, sizeof(T));
  return true;
}

// A region from the picture's bytes, drawn with its verb (or made the clip, verb -1).
void ReplayRegion(const std::vector<char>& pic, std::size_t data, std::size_t length, int verb,
                  const Pattern& fillPattern) {
  RgnHandle rgn = NewRgn();
  if (!rgn) {
    replayShortOfMemory = true;
    return;
  }
  const bool loaded = orva_charge_region(rgn, pic.data() + data, SInt32(length), false);
  if (!loaded && MemError() != noErr) replayShortOfMemory = true;
  if (loaded) {
    switch (verb) {
      case -1:
        SetClip(rgn);
        break;
      case kVerbFrame:
        FrameRgn(rgn);
        break;
      case kVerbPaint:
        PaintRgn(rgn);
        break;
      case kVerbErase:
        EraseRgn(rgn);
        break;
      case kVerbInvert:
        InvertRgn(rgn);
        break;
      default:
        FillRgn(rgn, &fillPattern);
        break;
    }
  }
  DisposeRgn(rgn);
}

void ReplayPoly(const std::vector<char>& pic, std::size_t data, std::size_t length, int verb,
                const Pattern& fillPattern) {
  SInt16 size;
  if (!Read(pic, data, length, &size) || size < kPolygonHeaderSize || std::size_t(size) > length) return;
  Handle h = NewHandle(size);
  if (!h) {
    replayShortOfMemory = true;
    return;
  }
  std::memcpy(*h, pic.data() + data, std::size_t(size));
  PolyHandle poly = reinterpret_cast<PolyHandle>(h);
  switch (verb) {
    case kVerbFrame:
      FramePoly(poly);
      break;
    case kVerbPaint:
      PaintPoly(poly);
      break;
    case kVerbErase:
      ErasePoly(poly);
      break;
    case kVerbInvert:
      InvertPoly(poly);
      break;
    default:
      FillPoly(poly, &fillPattern);
      break;
  }
  DisposHandle(h);
}

void ReplayShape(UInt16 shape, UInt16 verb, const Rect& rect, const std::vector<char>& pic, std::size_t data,
                 std::size_t length, SInt16 ovalWidth, SInt16 ovalHeight, const Pattern& fillPattern) {
  const Rect* r = &rect;
  const Pattern* pat = &fillPattern;
  switch (shape) {
    case kOpFrameRect:
      if (verb == kVerbFrame) FrameRect(r);
      if (verb == kVerbPaint) PaintRect(r);
      if (verb == kVerbErase) EraseRect(r);
      if (verb == kVerbInvert) InvertRect(r);
      if (verb == kVerbFill) FillRect(r, pat);
      break;
    case kOpFrameRRect:
      if (verb == kVerbFrame) FrameRoundRect(r, ovalWidth, ovalHeight);
      if (verb == kVerbPaint) PaintRoundRect(r, ovalWidth, ovalHeight);
      if (verb == kVerbErase) EraseRoundRect(r, ovalWidth, ovalHeight);
      if (verb == kVerbInvert) InvertRoundRect(r, ovalWidth, ovalHeight);
      if (verb == kVerbFill) FillRoundRect(r, ovalWidth, ovalHeight, pat);
      break;
    case kOpFrameOval:
      if (verb == kVerbFrame) FrameOval(r);
      if (verb == kVerbPaint) PaintOval(r);
      if (verb == kVerbErase) EraseOval(r);
      if (verb == kVerbInvert) InvertOval(r);
      if (verb == kVerbFill) FillOval(r, pat);
      break;
    case kOpFrameArc: {
      if (length < 12) break;
      SInt16 angles[2];
      std::memcpy(angles, pic.data() + data + 8, 4);
      if (verb == kVerbFrame) FrameArc(r, angles[0], angles[1]);
      if (verb == kVerbPaint) PaintArc(r, angles[0], angles[1]);
      if (verb == kVerbErase) EraseArc(r, angles[0], angles[1]);
      if (verb == kVerbInvert) InvertArc(r, angles[0], angles[1]);
      if (verb == kVerbFill) FillArc(r, angles[0], angles[1], pat);
      break;
    }
    default:
      break;
  }
}

// Replays the recorded calls at their own coordinates. Calls that change only colours or
// patterns do not shape a region and are skipped.
void Replay(const std::vector<char>& pic) {
  Pattern fillPattern = black;
  SInt16 ovalHeight = 0, ovalWidth = 0;
  std::size_t at = sizeof(Rect);
  while (at + 6 <= pic.size()) {
    UInt16 opcode;
    UInt32 length;
    std::memcpy(&opcode, pic.data() + at, 2);
    std::memcpy(&length, pic.data() + at + 2, 4);
    at += 6;
    if (length > pic.size() - at) break;
    const std::size_t data = at;
    at += length;
    Point pt;
    Rect r;
    switch (opcode) {
      case kOpPenPosition:
        if (Read(pic, data, length, &pt)) MoveTo(pt.h, pt.v);
        break;
      case kOpLineFrom:
        if (Read(pic, data, length, &pt)) LineTo(pt.h, pt.v);
        break;
      case kOpPnSize:
        if (Read(pic, data, length, &pt)) PenSize(pt.h, pt.v);
        break;
      case kOpFillPat:
        Read(pic, data, length, &fillPattern);
        break;
      case kOpOvSize: {
        SInt16 size[2];
        if (Read(pic, data, length, &size)) {
          ovalHeight = size[0];
          ovalWidth = size[1];
        }
        break;
      }
      case kOpOrigin: {
        SInt16 origin[2];
        if (Read(pic, data, length, &origin)) SetOrigin(origin[0], origin[1]);
        break;
      }
      default:
        break;
    }
    const UInt16 verb = opcode & 0x0F;
    const UInt16 shape = opcode & 0xFFF0;
    if (opcode == kOpClip || (shape == kOpFrameRgn && verb <= kVerbFill)) {
      ReplayRegion(pic, data, length, opcode == kOpClip ? -1 : verb, fillPattern);
    } else if (shape == kOpFramePoly && verb <= kVerbFill) {
      ReplayPoly(pic, data, length, verb, fillPattern);
    } else if (shape >= kOpFrameRect && shape <= kOpFrameArc && verb <= kVerbFill && Read(pic, data, length, &r)) {
      ReplayShape(shape, verb, r, pic, data, length, ovalWidth, ovalHeight, fillPattern);
    }
  }
}

}  // namespace

void OpenRgn() {
  if (!thePort || state.open || state.closing) return;
  state.port = thePort;
  state.displacedPicSave = thePort->picSave;
  state.displacedRecorder = SetPictureRecorder(&captureRecorder);
  const Rect frame{0, 0, 1, 1};
  state.picture = OpenPictureCapture(&frame);
  if (!state.picture) {
    SetPictureRecorder(state.displacedRecorder);
    return;
  }
  state.open = true;
  orva_region_capture_debut(nullptr);  // clears the span cache and the edge list
}

void CloseRgn(RgnHandle dst) { CloseRgnWithin(dst, nullptr); }

void CloseRgnWithin(RgnHandle dst, const Rect* window) {
  if (!state.open || state.closing) {
    // No capture of ours is open (or this is a shape replayed inside one): an empty region.
    if (dst) SetEmptyRgn(dst);
    return;
  }
  state.open = false;
  GrafPtr owner = state.port;
  GrafPtr caller = thePort;
  // 1. Stop recording; the picture's calls are copied out so the block can go.
  if (thePort != owner) SetPort(owner);
  ClosePictureCapture();
  SetPictureRecorder(state.displacedRecorder);
  std::vector<char> pic(std::size_t(GetHandleSize(state.picture)));
  if (!pic.empty()) std::memcpy(pic.data(), *state.picture, pic.size());
  captureRecorder.Kill(state.picture);
  state.picture = nullptr;
  auto giveUp = [&]() {
    owner->picSave = state.displacedPicSave;
    if (thePort != caller) SetPort(caller);
    if (dst) SetEmptyRgn(dst);
  };
  if (!dst || !orva_region_capture_debut(dst)) {
    giveUp();
    return;
  }
  // 2. A scratch port whose buffer coordinates equal its local ones, seeing everything.
  GrafPort scratch;
  std::memset(&scratch, 0, sizeof scratch);
  OpenPort(&scratch);
  if (!scratch.visRgn || !scratch.clipRgn) {
    SetPort(owner);
    ClosePort(&scratch);
    giveUp();
    return;
  }
  state.closing = true;
  SetRectRgn(scratch.visRgn, -32000, -32000, 32000, 32000);
  UpdateEffectiveClip();
  std::vector<char> key;
  if (pic.size() <= kMaxRememberedPicture) {
    key = CaptureKey(scratch, window, pic);
    const LastCapture* known = FindCapture(key);
    if (known && RecallCapture(*known, dst)) {
      orva_region_capture_debut(nullptr);
      SetPort(caller ? caller : owner);
      ClosePort(&scratch);
      owner->picSave = state.displacedPicSave;
      state.closing = false;
      return;
    }
  }
  // 3, 4. The fill slot feeds the region; vertical strokes are left out while rgnSave is set.
  orva_region_capture_debut(dst);
  orva_region_capture_fenetre(window);
  scratch.rgnSave = reinterpret_cast<Handle>(dst);
  const PixelDriver savedDriver = pixelDriver;
  pixelDriver.fillPenRect = CollectFill;
  // 5, 6. Replay: lines go to the edge collector, everything else through the clipped fill.
  PenSize(1, 1);
  rgnReplaying = true;
  replayShortOfMemory = false;
  Replay(pic);
  rgnReplaying = false;
  // 7, 8. The collected lines become spans; the region is cut to size and normalised.
  const bool complete = orva_region_capture_fin();
  pixelDriver = savedDriver;
  if (!key.empty()) {
    if (complete && !replayShortOfMemory) {
      LastCapture& slot = lastCaptures[oldestCapture];
      oldestCapture = (oldestCapture + 1) % kRememberedCaptures;
      const char* bytes = reinterpret_cast<const char*>(*dst);
      slot.region.assign(bytes, bytes + GetHandleSize(reinterpret_cast<Handle>(dst)));
      slot.key.swap(key);
    }
  }
  scratch.rgnSave = nullptr;
  SetPort(caller ? caller : owner);
  ClosePort(&scratch);
  owner->picSave = state.displacedPicSave;
  state.closing = false;
}
