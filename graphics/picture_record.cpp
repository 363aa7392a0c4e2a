/*
 * Builds a picture as one growing handle: a 40-byte header, then opcodes with their data. Record
 * drops state equal to the value cached in pictureRecorderState, joins a held pen position to the
 * next line, and passes the rest to Append. Open resets that state and must come before Record;
 * Close adds the end opcode and fills in the size word. A failed Append clears the recording flag,
 * which silences Record until Close cuts the picture back and reports it.
 */
#include "graphics/picture_record.h"

#include <cstring>
#include <vector>

#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/picture.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"

PictureRecorderState pictureRecorderState;

namespace {

LayerPictureRecorder layerRecorder;
// A picture opened while another records (OpenPoly inside a recording) keeps the outer one's
// state here until it is closed.
std::vector<PictureRecorderState> outerStates;
constexpr Size kHeaderSize = 40;
constexpr SInt16 kNoPoint = 32767;

// Appends an opcode (0: continuation data, no opcode, no alignment) and its data.
void Append(Handle pic, UInt16 opcode, const void* data, Size length) {
  PictureRecorderState& st = pictureRecorderState;
  if (length < 0) return;
  const Size old = GetHandleSize(pic);
  const bool withOpcode = opcode != 0;
  // Opcodes start at even offsets: with old 45 and 4 data bytes, pad is 1 and grown is 45 + 1 + 2
  // + 4 = 52.
  const Size pad = withOpcode && (old & 1) ? 1 : 0;
  const Size grown = old + pad + (withOpcode ? 2 : 0) + length;
  SetHandleSize(pic, grown);
  if (MemError() != noErr || GetHandleSize(pic) != grown) {
    st.recording = false;  // ClosePicture reports it
    return;
  }
  // Taken after the resize, because SetHandleSize may move the block.
  UInt8* at = reinterpret_cast<UInt8*>(*pic) + old;
  if (pad) *at++ = 0;
  if (withOpcode) {
    *at++ = 0;
    *at++ = UInt8(opcode & 0xFF);
  }
  if (length > 0 && data) std::memcpy(at, data, std::size_t(length));
}

// A single byte is widened to its number, so one-byte and two-byte state compare alike; no data
// gives 0.
UInt16 FirstWord(const void* data, Size length) {
  UInt16 w = 0;
  if (data && length >= 2)
    std::memcpy(&w, data, 2);
  else if (data && length == 1)
    w = *static_cast<const UInt8*>(data);
  return w;
}

// True when the value equals the cache (nothing to record); otherwise the cache takes it.
bool SameWord(UInt16* cache, UInt16 value) {
  if (*cache == value) return true;
  *cache = value;
  return false;
}

}  // namespace

LayerPictureRecorder& TheLayerPictureRecorder() { return layerRecorder; }

Handle LayerPictureRecorder::Open(const Rect* frame) {
  if (!thePort || !frame) return nullptr;
  // Hidden before the allocation can fail, since Close shows the pen before it looks at picSave.
  HidePen();
  Handle pic = NewHandle(kHeaderSize);
  thePort->picSave = pic;
  if (!pic) return nullptr;
  UInt8* p = reinterpret_cast<UInt8*>(*pic);
  std::memset(p, 0, kHeaderSize);
  const SInt16 size = SInt16(kHeaderSize);
  std::memcpy(p, &size, 2);
  std::memcpy(p + 2, frame, 8);
  const UInt8 version[6] = {0x00, 0x11, 0xCA, 0xFE, 0x0C, 0x00};
  std::memcpy(p + 10, version, sizeof version);
  PictureRecorderState& st = pictureRecorderState;
  if (st.recording) outerStates.push_back(st);
  st = PictureRecorderState{};
  st.recording = true;
  // The first line drawn without a MoveTo starts at the pen.
  st.pendingStart = thePort->pnLoc;
  return pic;
}

void LayerPictureRecorder::Close() {
  if (!thePort) return;
  ShowPen();
  Handle pic = thePort->picSave;
  if (!pic) return;
  PictureRecorderState& st = pictureRecorderState;
  // The flag is off here after a failed Append. Only the header is kept, so the end opcode below
  // gives a 42-byte picture.
  if (!st.recording) {
    SetHandleSize(pic, kHeaderSize);
    st.recording = true;
    thePort->picSave = nullptr;  // the alert's own drawing is not recorded
    orva_erreur_systeme(kPictTooLargeMessage);
    thePort->picSave = pic;
  }
  Append(pic, 0x00FF, nullptr, 0);
  const SInt16 size = SInt16(GetHandleSize(pic));
  std::memcpy(*pic, &size, 2);
  thePort->picSave = nullptr;
  if (!outerStates.empty()) {
    st = outerStates.back();
    outerStates.pop_back();
  } else {
    st.recording = false;
  }
}

void LayerPictureRecorder::Kill(Handle picture) {
  if (picture) DisposHandle(picture);
}

void LayerPictureRecorder::Record(UInt16 opcode, const void* data, Size length) {
  PictureRecorderState& st = pictureRecorderState;
  Handle pic = thePort ? thePort->picSave : nullptr;
  if (!st.recording || !pic) return;
  const UInt16 word = FirstWord(data, length);
  switch (opcode) {
    case 0x02:
    case 0x09: {
      if (!data || length < 8) return;
      Pattern& cache = opcode == 0x02 ? st.bkPat : st.pnPat;
      UInt16& valid = opcode == 0x02 ? st.bkPatValid : st.pnPatValid;
      // The cache starts zeroed, so without the valid test a first all-zero pattern would be taken
      // for a repeat and lost.
      if (valid != 0xFFFF && std::memcmp(cache.pat, data, 8) == 0) return;
      std::memcpy(cache.pat, data, 8);
      valid = 0;
      break;
    }
    case 0x03:
      if (SameWord(&st.txFont, word)) return;
      break;
    case 0x04:
      if (SameWord(&st.txFace, word)) return;
      break;
    case 0x05:
      if (SameWord(&st.txMode, word)) return;
      break;
    case 0x08:
      if (SameWord(&st.pnMode, word)) return;
      break;
    case 0x0D:
      if (SameWord(&st.txSize, word)) return;
      break;
    case 0x0E:
      if (SameWord(&st.fgColor, word)) return;
      break;
    case 0x0F:
      if (SameWord(&st.bkColor, word)) return;
      break;
    case 0x06: {
      SInt32 v = 0;
      if (data && length >= 4) std::memcpy(&v, data, 4);
      if (v == st.spExtra) return;
      st.spExtra = v;
      break;
    }
    case 0x07: {
      UInt16 w[2] = {0, 0};
      if (data && length >= 4) std::memcpy(w, data, 4);
      if (w[0] == st.pnSizeV && w[1] == st.pnSizeH) return;
      st.pnSizeV = w[0];
      st.pnSizeH = w[1];
      break;
    }
    case 0x1A:
      // An RGB colour replaces the indexed one, so the cache is emptied: from a fresh state, 0x0E
      // with 33, 0x1A, then 0x0E with 33 again writes all three.
      st.fgColor = 0xFFFF;
      break;
    case 0x1B:
      st.bkColor = 0xFFFF;
      break;
    case kOpPenPosition:
      // Nothing is written yet: a later position replaces this one, so a run of moves leaves only
      // the last for the next line.
      if (data && length >= 4) std::memcpy(&st.pendingStart, data, 4);
      return;
    case 0x21:
    case 0x23:
      // A pending pen move and this line become one Line (ShortLine) with both points.
      if (st.pendingStart.h != kNoPoint) {
        // A 0x21 to v 10, h 50 with a start held at v 10, h 20 becomes 0x20 with the start, then
        // the end as continuation data. With the point cleared, a line that follows directly goes
        // out as plain 0x21.
        Append(pic, opcode == 0x21 ? 0x20 : 0x22, &st.pendingStart, 4);
        st.pendingStart = Point{0, kNoPoint};
        // If the first Append failed, the end point must not be added without its opcode.
        if (st.recording) Append(pic, 0, data, length);
        return;
      }
      break;
    default:
      break;
  }
  Append(pic, opcode, data, length);
}

PicHandle OpenPicture(const Rect* picFrame) { return reinterpret_cast<PicHandle>(OpenPictureCapture(picFrame)); }
void ClosePicture() { ClosePictureCapture(); }
void KillPicture(PicHandle pic) {
  if (pic) DisposHandle(reinterpret_cast<Handle>(pic));
}

void PicComment(SInt16 kind, SInt16 dataSize, Handle data) {
  if (!IsRecording()) return;
  if (dataSize <= 0 || !data || !*data) {
    RecordOpcode(0xA0, &kind, 2);
    return;
  }
  // A handle shorter than dataSize records nothing, so the copy below does not read past its end.
  if (GetHandleSize(data) < dataSize) return;
  UInt8 head[4];
  std::memcpy(head, &kind, 2);
  std::memcpy(head + 2, &dataSize, 2);
  RecordOpcode(0xA1, head, 4);
  // Recording can resize the picture and so move memory; the lock keeps *data valid during the
  // copy, and HSetState puts back the caller's own lock state.
  const SignedByte state = HGetState(data);
  HLock(data);
  RecordOpcode(0, *data, dataSize);
  HSetState(data, state);
}

PicHandle GetPicture(SInt16 id) { return reinterpret_cast<PicHandle>(GetResource(FourCC("PICT"), id)); }
