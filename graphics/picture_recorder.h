// The seam between the drawing routines and picture recording. Every routine that changes drawing
// state or draws a shape calls RecordOpcode; it does nothing unless the current port's picSave is
// set. While a polygon is open (thePoly), line and pen-position opcodes also add its points. The
// picture code installs a PictureRecorder that writes the opcodes into the picture; until then
// (and in tests) an installed recorder just observes them.
#pragma once

#include "graphics/quickdraw_types.h"

// Opcodes recorded by the drawing routines (data in native byte order).
enum : UInt16 {
  kOpClip = 0x01,
  kOpBkPat = 0x02,
  kOpPnSize = 0x07,
  kOpPnMode = 0x08,
  kOpPnPat = 0x09,
  kOpFillPat = 0x0A,
  kOpOvSize = 0x0B,
  kOpOrigin = 0x0C,
  kOpFgColor = 0x0E,
  kOpBkColor = 0x0F,
  kOpRGBFgCol = 0x1A,
  kOpRGBBkCol = 0x1B,
  kOpLineFrom = 0x21,
  kOpFrameRect = 0x30,  // + 0 frame, 1 paint, 2 erase, 3 invert, 4 fill
  kOpFrameRRect = 0x40,
  kOpFrameOval = 0x50,
  kOpFrameArc = 0x60,
  kOpFramePoly = 0x70,
  kOpFrameRgn = 0x80,
  kOpPenPosition = 0x0AFE,  // pseudo-opcode: where the next line starts; not written to a picture
};

// The shape verbs, added to a shape's frame opcode.
enum ShapeVerb : UInt16 { kVerbFrame = 0, kVerbPaint = 1, kVerbErase = 2, kVerbInvert = 3, kVerbFill = 4 };

class PictureRecorder {
 public:
  virtual ~PictureRecorder() = default;
  // OpenPicture: a new picture with the given frame; the port's picSave becomes it and the pen is
  // hidden. Returns the picture (null when memory is short).
  virtual Handle Open(const Rect* frame) = 0;
  // ClosePicture: ends the recording on the current port (picSave cleared, pen shown again).
  virtual void Close() = 0;
  // KillPicture.
  virtual void Kill(Handle picture) = 0;
  // One opcode and its data; called only while thePort->picSave is set.
  virtual void Record(UInt16 opcode, const void* data, Size length) = 0;
};

// Installs a recorder (null: the layer's picture recorder, picture_record.h). Returns the previous one.
PictureRecorder* SetPictureRecorder(PictureRecorder* recorder);
PictureRecorder& ThePictureRecorder();

// A plain recorder (not installed by default; the layer picture recorder is): a picture is a
// handle that the opcodes are appended to as (opcode, length, data) entries, for tests.
class PlainPictureRecorder : public PictureRecorder {
 public:
  Handle Open(const Rect* frame) override;
  void Close() override;
  void Kill(Handle picture) override;
  void Record(UInt16 opcode, const void* data, Size length) override;
};

// Records when the current port records; feeds the open polygon. data may be null when length is 0.
void RecordOpcode(UInt16 opcode, const void* data, Size length);
// Two data parts (an arc's rectangle and its angles).
void RecordOpcode2(UInt16 opcode, const void* a, Size lengthA, const void* b, Size lengthB);
bool IsRecording();  // the current port has a picSave

// OpenPicture / ClosePicture / KillPicture through the installed recorder.
Handle OpenPictureCapture(const Rect* frame);
void ClosePictureCapture();
void KillPictureCapture(Handle picture);
