/*
 * Shows a start-up picture below the items of a dialog and waits for input or a time limit. The
 * dialog's port is made current, the window grows by the picture's height, both are drawn, and the
 * former port comes back after the wait. Hooks that are not installed are passed over; without a
 * dialog the drawing and waiting are left out.
 */
#include "shell/signature_screen.h"

#include "graphics/geometry_reading.h"
#include "graphics/grafport.h"
#include "graphics/picture.h"
#include "memory_resources/byte_reader.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "platform/ticks.h"
#include "shell/events.h"
#include "shell/ui_hooks.h"

namespace {

constexpr SInt16 kSignatureDialog = -9999;
constexpr SInt16 kSignaturePicture = -8999;
constexpr SInt16 kDialogPicture = -9999;  // released after the screen when it is loaded
constexpr int kSignaturePasses = 140;

}  // namespace

// Moves the frame down by the port height and right by half the spare width, taking frame.right as
// the picture's width. A port 300 wide and 100 high with a frame 200 wide and 50 high at 0, 0
// gives dh = 50 and dv = 100: top 100, left 50, bottom 150, right 250.
Rect SignaturePictureFrame(const Rect& portRect, const Rect& frame) {
  SInt16 portWidth = SInt16(portRect.right - portRect.left);
  SInt16 portHeight = SInt16(portRect.bottom - portRect.top);
  SInt16 dh = SInt16((portWidth - frame.right) / 2);  // truncated toward zero
  SInt16 dv = portHeight;
  return Rect{SInt16(frame.top + dv), SInt16(frame.left + dh), SInt16(frame.bottom + dv), SInt16(frame.right + dh)};
}

void orva_ecran_signature() {
  ShellUiHooks& hooks = TheShellUiHooks();
  void* dialog = hooks.getNewDialog != nullptr ? hooks.getNewDialog(kSignatureDialog) : nullptr;
  if (dialog != nullptr) {
    GrafPtr saved = nullptr;
    GetPort(&saved);
    GrafPtr port = hooks.dialogPort != nullptr ? hooks.dialogPort(dialog) : nullptr;
    if (port != nullptr) SetPort(port);

    short file = OpenResFile("signatur.rsr");
    Handle picture = nullptr;
    Rect frame{0, 0, 0, 0};
    if (file >= 0) {
      picture = GetResource(FourCC("PICT"), kSignaturePicture);
      // The frame follows the 2-byte size field; a picture too short to hold it is not drawn.
      if (picture != nullptr && *picture != nullptr && GetHandleSize(picture) >= 10 && port != nullptr) {
        // The ten bytes asked for above are the 2-byte size field and the four 16-bit numbers of
        // the frame.
        ByteReader fields(*picture, GetHandleSize(picture));
        fields.Skip(2);
        const Rect stored = ReadRect(fields);
        // Computed before the window grows, since dv must be the old height.
        frame = SignaturePictureFrame(port->portRect, stored);
        SInt16 width = SInt16(port->portRect.right - port->portRect.left);
        SInt16 height = SInt16(port->portRect.bottom - port->portRect.top + (stored.bottom - stored.top));
        if (hooks.sizeWindow != nullptr) hooks.sizeWindow(dialog, width, height);
      } else if (picture != nullptr) {
        ReleaseResource(picture);
        picture = nullptr;
      }
    }
    if (hooks.drawDialog != nullptr) hooks.drawDialog(dialog);
    if (file >= 0) {
      if (picture != nullptr) {
        DrawPicture(reinterpret_cast<PicHandle>(picture), &frame);
        ReleaseResource(picture);
      }
      CloseResFile(file);
    }
    if (hooks.emptyUpdateRegion != nullptr) hooks.emptyUpdateRegion(dialog);

    // At most 140 waits of 3 ticks: 420 ticks, or 7 seconds at 60 a second. A button already down
    // on entry ends the wait at once.
    for (int pass = 0; pass < kSignaturePasses; ++pass) {
      if (Button()) break;
      EventRecord event;
      bool got = GetNextEvent(mDownMask | keyDownMask, &event);
      orva_attente(3);
      if (got) break;
    }
    // The dialog's port must not stay current once the dialog is disposed of.
    SetPort(saved);
    if (hooks.disposeDialog != nullptr) hooks.disposeDialog(dialog);
  }
  if (Handle picture = GetResource(FourCC("PICT"), kDialogPicture)) ReleaseResource(picture);
}
