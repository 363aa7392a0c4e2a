// Pictures: version 1 and version 2 pictures from 'PICT' resources, and the layer's own kind
// recorded at run time between OpenPicture and ClosePicture; DrawPicture replays any of them
// scaled into a rectangle of the current port.
//
// Kinds, told apart by the word(s) after picFrame:
//   0x1101            version 1: byte opcodes, big-endian operands, no alignment
//   0x0011 0x02FF     version 2: word opcodes at even offsets, big-endian operands
//   0x0011 0xCAFE     layer picture: word opcodes (high byte first) at even offsets, native
//                     operands, native picSize and picFrame
// Version 2 and layer pictures carry the header opcode 0x0C00 and 24 bytes after the version.
#pragma once

#include "graphics/quickdraw_types.h"

struct Picture {
  SInt16 picSize;  // the size in bytes, truncated to 16 bits (only 0 is ever tested)
  Rect picFrame;
  // opcodes follow
};
using PicPtr = Picture*;
using PicHandle = Picture**;

// Recording.
PicHandle OpenPicture(const Rect* picFrame);
void ClosePicture();
void KillPicture(PicHandle pic);
void PicComment(SInt16 kind, SInt16 dataSize, Handle data);

// GetResource('PICT', id).
PicHandle GetPicture(SInt16 id);

// Replays pic into dst of the current port. A picture of an unknown kind or version shows its
// message and draws nothing; at an unknown opcode, or an operand that runs past the data or
// does not hold together, the drawing stops there and the opcode is named.
void DrawPicture(PicHandle pic, const Rect* dst);

// Renders 'PICT' id into a block of width x height palette indexes (frame.right x frame.bottom);
// null when the picture or the block cannot be had.
Handle PictureToImage(SInt16 id, SInt16* width, SInt16* height);

// Messages.
constexpr const char* kPictBadVersionMessage = "PICT 2: Bad version";
constexpr const char* kPictUnknownKindMessage = "type de PICT inconnu !";
constexpr const char* kPictUnknownOpcodeFormat = "PICT 2: Opcode $%04x inconnu";
constexpr const char* kPictTooLargeMessage = "Depassement de la taille maximale en pict";

// The text routines that picture text opcodes call. The text code fills these in when it starts
// (InitFonts); while one is null the opcode only sets the port's field (font, size, face, mode,
// space) and text is not drawn.
struct PictureTextHooks {
  void (*textFont)(SInt16 font) = nullptr;
  void (*textSize)(SInt16 size) = nullptr;
  void (*textFace)(UInt8 face) = nullptr;
  void (*textMode)(SInt16 mode) = nullptr;
  void (*spaceExtra)(SInt32 extra) = nullptr;
  void (*drawText)(const char* buf, SInt16 first, SInt16 count) = nullptr;
  void (*refreshFont)() = nullptr;  // after a picture changed the font or size
};
extern PictureTextHooks pictureTextHooks;
