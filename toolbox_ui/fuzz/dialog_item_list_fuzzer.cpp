// Any bytes as a 'DITL' (built into a visible dialog, drawn, walked, items hidden and shown, an
// alert icon appended) and as 'DLOG' and 'ALRT' templates: nothing may read outside the data.
#include <cstdint>
#include <cstring>

#include "graphics/grafport.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "toolbox_ui/dialogs/alert.h"
#include "toolbox_ui/dialogs/dialog_item_list.h"
#include "toolbox_ui/dialogs/dialog_manager.h"
#include "toolbox_ui/dialogs/dialog_template.h"
#include "toolbox_ui/textedit/textedit.h"
#include "toolbox_ui/windows/window_manager.h"

namespace {

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  ThePortablePixelBuffers().SetWindowSize(320, 240);
  const Rect screen{0, 0, 240, 320};
  InitGrafScreen(&screen);
  InitFonts();
  InitWindows();
  TEInit();
  InitDialogs(nullptr);
  ErrorSound(nullptr);
}

Handle Copy(const std::uint8_t* data, std::size_t size) {
  Handle h = NewHandle(Size(size));
  if (h && size) std::memcpy(*h, data, size);
  return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SetUpOnce();
  if (size > 4096) return 0;
  orva_compte_items_ditl(data, Size(size));
  DialogTemplate dlog;
  orva_lit_dlog(data, Size(size), &dlog);
  AlertTemplate alrt;
  orva_lit_alrt(data, Size(size), &alrt);

  if (Handle withIcon = Copy(data, size)) {
    orva_ajoute_icone_alerte(withIcon, stopIcon);
    DisposHandle(withIcon);
  }

  Handle items = Copy(data, size);
  if (items == nullptr) return 0;
  const Rect bounds{20, 20, 200, 300};
  DialogPtr d = NewDialog(nullptr, &bounds, "", true, 1, reinterpret_cast<WindowPtr>(-1), false, 0, items);
  if (d == nullptr) {
    DisposHandle(items);
    return 0;
  }
  const SInt16 count = CountDITL(d);
  for (SInt16 n = 1; n <= count; ++n) {
    SInt16 type;
    Handle h;
    Rect box;
    GetDItem(d, n, &type, &h, &box);
  }
  // A few events as the modal loop would hand them over: keys (the input's last bytes, then a Tab)
  // and a click in the middle of each of the first items.
  EventRecord e{};
  e.modifiers = 1;
  for (std::size_t i = size > 4 ? size - 4 : 0; i <= size; ++i) {
    e.what = 3;
    e.message = i < size ? data[i] : 9;
    DialogPtr which = nullptr;
    SInt16 item = 0;
    DialogSelect(&e, &which, &item);
  }
  for (SInt16 n = 1; n <= count && n <= 4; ++n) {
    SInt16 type;
    Handle h;
    Rect box;
    GetDItem(d, n, &type, &h, &box);
    Point p{SInt16((box.top + box.bottom) / 2), SInt16((box.left + box.right) / 2)};
    GrafPtr saved;
    GetPort(&saved);
    SetPort(d);
    LocalToGlobal(&p);
    SetPort(saved);
    e.what = 1;
    e.where = p;
    DialogPtr which = nullptr;
    SInt16 item = 0;
    DialogSelect(&e, &which, &item);
  }
  if (count > 0) {
    HideDItem(d, 1);
    ShowDItem(d, 1);
    ParamText("p0", "p1", "p2", "p3");
    DrawDialog(d);
  }
  DisposDialog(d);
  ThePortablePixelBuffers().ClearCopies();  // the copy log is for tests; runs would only grow it
  return 0;
}
