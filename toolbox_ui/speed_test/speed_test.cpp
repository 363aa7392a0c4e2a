// SpeedTest: the result window, the drawing port that leaves it readable, the run of every kind
// and the bouncing picture, and the redraw of everything afterwards.
#include "toolbox_ui/speed_test/speed_test.h"

#include <cstdio>
#include <cstring>

#include "graphics/grafport.h"
#include "graphics/port_colors.h"
#include "graphics/port_scope.h"
#include "graphics/rect_math.h"
#include "graphics/region.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/menus/menu_manager.h"
#include "toolbox_ui/speed_test/speed_test_kinds.h"
#include "toolbox_ui/speed_test/speed_test_random.h"
#include "toolbox_ui/textedit/textedit.h"
#include "toolbox_ui/windows/window_manager.h"

TEHandle gSpeedTestResults = nullptr;
void (*gSpeedTestResultsDone)(const char* text, SInt32 length) = nullptr;

DiagnosticCursorHooks& TheDiagnosticCursorHooks() {
  static DiagnosticCursorHooks hooks;
  return hooks;
}

namespace {

WindowPtr gResultWindow = nullptr;
GrafPtr gDrawingPort = nullptr;

// Appends text to the result window and goes back to the drawing port.
void Write(const char* text) {
  if (gSpeedTestResults == nullptr) return;
  PortScope scope(gResultWindow);
  TESetSelect(32767, 32767, gSpeedTestResults);
  TEInsert(text, SInt32(std::strlen(text)), gSpeedTestResults);
  TESelView(gSpeedTestResults);
}

void WriteTicks(const char* format, SInt32 ticks) {
  char line[80];
  std::snprintf(line, sizeof line, format, long(ticks));
  Write(line);
}

void WaitButtonUp() {
  while (toolbox_events::Button() != 0) {
  }
}

// The measurements with their result window, from its opening to the erased screen; start is
// the tick the test began at.
void MeasureWithResults(SInt32 start) {
  const Rect screen = screenBits.bounds;
  const Rect box{50, SInt16(screen.right - 200), 230, SInt16(screen.right - 10)};
  gResultWindow = NewWindow(nullptr, &box, "", true, plainDBox, reinterpret_cast<WindowPtr>(-1), false, 0);
  gDrawingPort = reinterpret_cast<GrafPtr>(NewPtr(sizeof(GrafPort)));
  RgnHandle resultArea = NewRgn();
  if (gResultWindow != nullptr && gDrawingPort != nullptr && resultArea != nullptr) {
    SetPort(gResultWindow);
    Rect text = gResultWindow->portRect;
    InsetRect(&text, 4, 2);
    gSpeedTestResults = TENew(&text, &text);
    // The text outgrows the window: it scrolls so that the latest figures stay in view.
    if (gSpeedTestResults != nullptr) TEAutoView(true, gSpeedTestResults);
  }
  if (gSpeedTestResults != nullptr) {
    Write(kSpeedTestTitle);

    // The drawing port covers the screen but not the result window, so the figures stay readable.
    OpenPort(gDrawingPort);
    CopyRgn(Peek(gResultWindow)->strucRgn, resultArea);
    OffsetRgn(resultArea, SInt16(-screen.left), SInt16(-screen.top));
    DiffRgn(gDrawingPort->visRgn, resultArea, gDrawingPort->visRgn);
    DiffRgn(gDrawingPort->clipRgn, resultArea, gDrawingPort->clipRgn);
    UpdateEffectiveClip();
    BackColor(blackColor);
    EraseRgn(gDrawingPort->visRgn);
    TextFont(3);
    TextSize(12);

    bool stopped = false;
    for (const SpeedTestKind& kind : kSpeedTestKinds) {
      Write(kind.label);
      WriteTicks(kSpeedTestTicksFormat, orva_test_vitesse_genre(kind, &stopped));
    }
    WriteTicks(kSpeedTestTotalFormat, SInt32(UInt32(toolbox_events::Ticks()) - UInt32(start)));
    orva_test_vitesse_rebonds(Write);
    WaitButtonUp();

    if (gSpeedTestResultsDone != nullptr) {
      Handle chars = TEGetText(gSpeedTestResults);
      gSpeedTestResultsDone(*chars, (*gSpeedTestResults)->teLength);
    }
    TEDispose(gSpeedTestResults);
    gSpeedTestResults = nullptr;
    DisposeWindow(gResultWindow);
    gResultWindow = nullptr;
    // The whole screen is erased and then drawn again from nothing below.
    SetPort(gDrawingPort);
    RectRgn(gDrawingPort->visRgn, &gDrawingPort->portRect);
    ClipRect(&gDrawingPort->portRect);
    EraseRect(&gDrawingPort->portRect);
    ClosePort(gDrawingPort);
  } else {
    WaitButtonUp();
  }
  if (gSpeedTestResults != nullptr) TEDispose(gSpeedTestResults);
  gSpeedTestResults = nullptr;
  if (gResultWindow != nullptr) DisposeWindow(gResultWindow);
  gResultWindow = nullptr;
  if (resultArea != nullptr) DisposeRgn(resultArea);
  if (gDrawingPort != nullptr) DisposPtr(reinterpret_cast<Ptr>(gDrawingPort));
  gDrawingPort = nullptr;
}

}  // namespace

void SpeedTest() {
  WaitButtonUp();
  const SInt32 start = toolbox_events::Ticks();
  orva_hasard_depart();
  DiagnosticCursorHooks& cursor = TheDiagnosticCursorHooks();
  if (cursor.hideCursor != nullptr) cursor.hideCursor();
  {
    PortScope caller;
    MeasureWithResults(start);
  }
  orva_redessine_tout();
  if (MenuList != nullptr) DrawMenuBar();
  if (cursor.showCursor != nullptr) cursor.showCursor();
}
