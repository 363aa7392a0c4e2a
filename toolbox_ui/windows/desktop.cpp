/*
 * Paints the desktop as a pattern with an optional picture tiled over it. The paint routine fills
 * the clipped region, then asks LoadDeskImage for the picture, which is converted on first need
 * and kept with its size and id in the globals below. Dropping that cache makes the next paint
 * convert the picture again. A change of picture stores the new id, drops the cache and then has
 * everything redrawn, in that order.
 */
#include "toolbox_ui/windows/desktop.h"

#include "graphics/bit_transfer.h"
#include "graphics/grafport.h"
#include "graphics/palette.h"
#include "graphics/picture.h"
#include "graphics/port_colors.h"
#include "graphics/region.h"
#include "memory_resources/memory_manager.h"
#include "toolbox_ui/windows/window_internal.h"

namespace {

// The desktop picture as palette indexes, made once per picture id.
Handle gDeskImage = nullptr;
SInt16 gDeskImageWidth = 0;
SInt16 gDeskImageHeight = 0;
SInt16 gDeskImageId = 0;
bool gDeskImageTried = false;

bool LoadDeskImage() {
  // A failed attempt is remembered too, so a missing picture is not looked up at every paint.
  if (gDeskImageTried && gDeskImageId == wmDesktopPictureId) return gDeskImage != nullptr;
  orva_oublie_image_bureau();
  // This clears gDeskImageTried, so the flag has to be set after it.
  gDeskImageTried = true;
  gDeskImageId = wmDesktopPictureId;
  SInt16 width = 0, height = 0;
  Handle image = PictureToImage(wmDesktopPictureId, &width, &height);
  // The image must hold one byte per pixel: 64 by 64 needs 4096.
  if (image == nullptr || width <= 0 || height <= 0 || GetHandleSize(image) < Size(width) * height) {
    if (image) DisposHandle(image);
    return false;
  }
  gDeskImage = image;
  gDeskImageWidth = width;
  gDeskImageHeight = height;
  return true;
}

}  // namespace

void orva_oublie_image_bureau() {
  if (gDeskImage) DisposHandle(gDeskImage);
  gDeskImage = nullptr;
  gDeskImageTried = false;
}

void orva_peint_bureau(RgnHandle rgn) {
  if (WMgrPort == nullptr || rgn == nullptr || EmptyRgn(rgn)) return;
  PortScope keep(WMgrPort);
  ClipScope clip(rgn);
  ForeColor(blackColor);
  BackColor(whiteColor);
  FillRgn(rgn, &DeskPattern);  // under the picture's transparent pixels, if it has any
  if (LoadDeskImage()) {
    // Tiles from the screen's top-left, so pieces painted at different times line up.
    const Rect box = (*rgn)->rgnBBox;
    const SInt16 w = gDeskImageWidth, h = gDeskImageHeight;
    // The double remainder also works for negative coordinates: top -10 with height 64 gives 54,
    // so the first tile starts at -64.
    const SInt32 firstTop = box.top - ((box.top % h) + h) % h;
    const SInt32 firstLeft = box.left - ((box.left % w) + w) % w;
    HLock(gDeskImage);
    for (SInt32 top = firstTop; top < box.bottom; top += h)
      for (SInt32 left = firstLeft; left < box.right; left += w)
        DrawImage(reinterpret_cast<const UInt8*>(*gDeskImage), w, h, kTransparentIndex, SInt16(left), SInt16(top));
    HUnlock(gDeskImage);
  }
}

void orva_change_image_bureau(SInt16 pictureId) {
  wmDesktopPictureId = pictureId;
  orva_oublie_image_bureau();
  orva_redessine_tout();
}
