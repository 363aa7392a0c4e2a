// The signature screen shown at start-up: dialog -9999 grown by picture -8999 of "signatur.rsr"
// below its items, until a click, a key or about seven seconds.
#pragma once

void orva_ecran_signature();

// Where the picture goes: below the dialog's content, centred, given the dialog port's size
// and the picture frame (as stored, made native). Returns the offset frame.
struct Rect;
Rect SignaturePictureFrame(const Rect& portRect, const Rect& pictureFrame);
