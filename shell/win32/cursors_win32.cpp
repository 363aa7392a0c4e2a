/*
 * Turns the layer's cursor requests into Windows calls, with each cursor passed around as a plain
 * handle and none remembered here. Standard cursors are shared system objects, while one made from
 * an image belongs to the caller until it is given back for destruction.
 */
#include "shell/win32/cursors_win32.h"

#include "shell/win32/win32.h"

#include "shell/win32/win32_shell_state.h"

void Win32CursorSize(std::int16_t* width, std::int16_t* height) {
  if (width != nullptr) *width = std::int16_t(GetSystemMetrics(SM_CXCURSOR));
  if (height != nullptr) *height = std::int16_t(GetSystemMetrics(SM_CYCURSOR));
}

HostCursor Win32StandardCursor(HostStandardCursor which) {
  LPCSTR id = IDC_ARROW;
  switch (which) {
    case HostStandardCursor::Arrow:
      id = IDC_ARROW;
      break;
    case HostStandardCursor::IBeam:
      id = IDC_IBEAM;
      break;
    case HostStandardCursor::Cross:
      id = IDC_CROSS;
      break;
    case HostStandardCursor::Wait:
      id = IDC_WAIT;
      break;
    case HostStandardCursor::SizeWE:
      id = IDC_SIZEWE;
      break;
    case HostStandardCursor::SizeNS:
      id = IDC_SIZENS;
      break;
    case HostStandardCursor::SizeNWSE:
      id = IDC_SIZENWSE;
      break;
    case HostStandardCursor::SizeNESW:
      id = IDC_SIZENESW;
      break;
    case HostStandardCursor::Icon:
      id = IDC_ICON;
      break;
  }
  // The null instance selects the system's predefined cursors; these are shared and must not go to
  // Win32DestroyCursor.
  return LoadCursorA(nullptr, id);
}

HostCursor Win32CreateCursor(const HostCursorImage* image) {
  if (image == nullptr || image->andPlane == nullptr || image->xorPlane == nullptr) return nullptr;
  // Rows must fill whole bytes: a width of 24 passes, 20 is refused.
  if (image->width < 16 || image->height < 16 || image->width % 8 != 0) return nullptr;
  // Before the shell state holds an instance, the running program's own module handle stands in.
  HINSTANCE instance = TheWin32Shell().instance != nullptr ? TheWin32Shell().instance : GetModuleHandleA(nullptr);
  return CreateCursor(instance, image->hotSpotH, image->hotSpotV, image->width, image->height, image->andPlane,
                      image->xorPlane);
}

void Win32DestroyCursor(HostCursor cursor) {
  if (cursor != nullptr) DestroyCursor(static_cast<HCURSOR>(cursor));
}

// A null cursor takes the pointer off the screen.
void Win32SetCursor(HostCursor cursor) { SetCursor(static_cast<HCURSOR>(cursor)); }
