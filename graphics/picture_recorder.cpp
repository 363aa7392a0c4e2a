/*
 * Passes recorded opcodes to the current recorder, and only while the current port has a picSave.
 * RecordOpcode first hands line and pen-position points to the open polygon, then calls the
 * recorder, so a recorder that drops or rewrites an opcode does not affect the polygon.
 * PlainPictureRecorder stores opcodes as simple entries; its Open sets picSave, which turns
 * recording on, and its Close clears it.
 */
#include "graphics/picture_recorder.h"

#include <cstring>

#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/picture_record.h"
#include "graphics/polygon.h"
#include "memory_resources/memory_manager.h"

namespace {

PictureRecorder* installed = nullptr;

void AppendBytes(Handle h, const void* data, Size length) {
  if (length <= 0 || !data) return;
  Size old = GetHandleSize(h);
  SetHandleSize(h, old + length);
  if (MemError() != noErr || GetHandleSize(h) != old + length) return;
  std::memcpy(*h + old, data, std::size_t(length));
}

void CapturePoints(UInt16 opcode, const void* data, Size length) {
  if (!thePoly || length < Size(sizeof(Point)) || !data) return;
  Point p;
  std::memcpy(&p, data, sizeof p);
  if (opcode == kOpPenPosition) CapturePolygonPenPosition(p);
  if (opcode == kOpLineFrom) CapturePolygonLine(p);
}

}  // namespace

PictureRecorder* SetPictureRecorder(PictureRecorder* recorder) {
  PictureRecorder* previous = installed;
  installed = recorder;
  return previous;
}

// Falls back to the layer recorder, so callers get a usable recorder even when none is installed.
PictureRecorder& ThePictureRecorder() { return installed ? *installed : TheLayerPictureRecorder(); }

Handle PlainPictureRecorder::Open(const Rect* frame) {
  if (!thePort) return nullptr;
  Handle h = NewHandle(0);
  if (!h) return nullptr;
  AppendBytes(h, frame, Size(sizeof(Rect)));
  thePort->picSave = h;
  HidePen();
  return h;
}

void PlainPictureRecorder::Close() {
  // Open hides the pen only once it has a handle, so without picSave there is no hide to undo.
  if (!thePort || !thePort->picSave) return;
  thePort->picSave = nullptr;
  ShowPen();
}

void PlainPictureRecorder::Kill(Handle picture) {
  if (picture) DisposHandle(picture);
}

// An entry takes 2 + 4 + length bytes: 0x21 with a 4-byte point takes 10, an opcode without data
// 6.
void PlainPictureRecorder::Record(UInt16 opcode, const void* data, Size length) {
  Handle h = thePort ? thePort->picSave : nullptr;
  if (!h) return;
  UInt32 len = UInt32(length);
  AppendBytes(h, &opcode, 2);
  AppendBytes(h, &len, 4);
  AppendBytes(h, data, length);
}

bool IsRecording() { return thePort && thePort->picSave; }

void RecordOpcode(UInt16 opcode, const void* data, Size length) {
  if (!IsRecording()) return;
  CapturePoints(opcode, data, length);
  ThePictureRecorder().Record(opcode, data, length);
}

void RecordOpcode2(UInt16 opcode, const void* a, Size lengthA, const void* b, Size lengthB) {
  if (!IsRecording()) return;
  // Joined so that the recorder sees one opcode with one block of data; a total above 64 bytes
  // records nothing.
  UInt8 joined[64];
  if (lengthA < 0 || lengthB < 0 || lengthA + lengthB > Size(sizeof joined)) return;
  std::memcpy(joined, a, std::size_t(lengthA));
  std::memcpy(joined + lengthA, b, std::size_t(lengthB));
  ThePictureRecorder().Record(opcode, joined, lengthA + lengthB);
}

Handle OpenPictureCapture(const Rect* frame) { return ThePictureRecorder().Open(frame); }
void ClosePictureCapture() { ThePictureRecorder().Close(); }
void KillPictureCapture(Handle picture) { ThePictureRecorder().Kill(picture); }
