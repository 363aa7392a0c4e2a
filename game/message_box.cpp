#include "game/message_box.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "game/board_geometry.h"
#include "game/game_state.h"
#include "game/preferences.h"
#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/port_scope.h"
#include "graphics/rect_math.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "toolbox_ui/textedit/textedit.h"
#include "toolbox_ui/windows/window_manager.h"

void ShowMessage(const char* format, ...) {
  if (!messagesOn || !mainWindow || !format) return;
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  PortScope scope(mainWindow);
  // One bracket for the whole box: the window gets it in one copy, so the erased box is never
  // shown before its new text is in it.
  BeginDrawing();
  TextSize(12);
  TextFont(3);
  // The box less the 4 pixels its shadow takes at the right and bottom.
  Rect r = kMessageBoxRect;
  r.right = SInt16(r.right - 4);
  r.bottom = SInt16(r.bottom - 4);
  const RGBColor green{0xA400, 0xB600, 0x0A00};
  RGBBackColor(&green);
  EraseRect(&r);
  Rect inner = r;
  InsetRect(&inner, 4, 4);
  TETextBox(text, SInt32(std::strlen(text)), &inner, teJustCenter);
  BackColor(whiteColor);
  FrameRect(&r);
  PenSize(4, 4);
  MoveTo(SInt16(r.left + 8), r.bottom);
  LineTo(r.right, r.bottom);
  LineTo(r.right, SInt16(r.top + 8));
  PenSize(1, 1);
  EndDrawing();
}

void InvalidateMessageBox() {
  if (!mainWindow) return;
  PortScope scope(mainWindow);
  InvalRect(&kMessageBoxRect);
}
