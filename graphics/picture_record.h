// The recorder behind OpenPicture: turns the drawing routines' opcodes into a layer picture,
// dropping state that repeats, joining a pen move and the line after it into one Line opcode.
#pragma once

#include "graphics/picture_recorder.h"

class LayerPictureRecorder : public PictureRecorder {
 public:
  Handle Open(const Rect* frame) override;
  void Close() override;
  void Kill(Handle picture) override;
  void Record(UInt16 opcode, const void* data, Size length) override;
};

// The one recorder of the program (the default of ThePictureRecorder()).
LayerPictureRecorder& TheLayerPictureRecorder();

// Recorder state, global because one picture is recorded at a time.
struct PictureRecorderState {
  bool recording = false;
  Point pendingStart{0, 0};  // none when h is 32767
  UInt16 bkPatValid = 0xFFFF, pnPatValid = 0xFFFF;
  Pattern bkPat{}, pnPat{};
  SInt32 spExtra = -1;
  UInt16 txFont = 0xFFFF, txFace = 0xFFFF, txMode = 0xFFFF, txSize = 0xFFFF;
  UInt16 pnMode = 0xFFFF, fgColor = 0xFFFF, bkColor = 0xFFFF;
  UInt16 pnSizeV = 0xFFFF, pnSizeH = 0xFFFF;
};
extern PictureRecorderState pictureRecorderState;
