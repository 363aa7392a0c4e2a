// The table of drawing kinds the speed test measures, each drawing random shapes over the screen.
#include "toolbox_ui/speed_test/speed_test_kinds.h"

#include "graphics/grafport.h"
#include "graphics/icons_patterns.h"
#include "graphics/pen.h"
#include "graphics/polygon.h"
#include "graphics/port_colors.h"
#include "graphics/region.h"
#include "graphics/scroll_rect.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/speed_test/speed_test_random.h"

namespace {

// The system pattern list and the number of patterns it holds.
constexpr SInt16 kSystemPatternList = 0;
constexpr SInt16 kSystemPatternCount = 38;
constexpr SInt16 kLargestRectangle = 200;
constexpr SInt16 kLargestScroll = 20;

SInt16 ScreenWidth() { return SInt16(screenBits.bounds.right - screenBits.bounds.left); }
SInt16 ScreenHeight() { return SInt16(screenBits.bounds.bottom - screenBits.bounds.top); }

// The h draw comes before the v draw, and swapping them would change the shapes the same seed
// gives. Coordinates count from 0, so on a screen 640 wide h lies between 0 and 639.
Point RandomPoint() {
  Point p;
  p.h = orva_hasard(0, ScreenWidth());
  p.v = orva_hasard(0, ScreenHeight());
  return p;
}

// Each side is 0 to 200 pixels, so the rectangle may be empty or run past the right or bottom
// edge: a corner at h = 600 with width 150 gives right = 750.
Rect RandomRect() {
  const Point corner = RandomPoint();
  const SInt16 width = orva_hasard(0, kLargestRectangle + 1);
  const SInt16 height = orva_hasard(0, kLargestRectangle + 1);
  return Rect{corner.v, corner.h, SInt16(corner.v + height), SInt16(corner.h + width)};
}

void RandomPattern() {
  Pattern pattern = black;  // stays solid when the system has no pattern list
  GetIndPattern(&pattern, kSystemPatternList, orva_hasard(1, kSystemPatternCount + 1));
  PenPat(&pattern);
}

void RandomLine() {
  const Point from = RandomPoint();
  const Point to = RandomPoint();
  MoveTo(from.h, from.v);
  LineTo(to.h, to.v);
}

// Four draws whose results are dropped, which times the generator and the call through the table
// without drawing. They still advance the shared generator, so changing their number changes the
// shapes of the later kinds.
void EmptyLoop() {
  for (int i = 0; i < 4; ++i) orva_hasard(0, ScreenWidth());
}

void SimpleLine() {
  ForeColor(orva_couleur_hasard());
  RandomLine();
}

// The pen stays thick between repetitions, each one setting its own size of 1 to 20 both ways;
// ThinPen puts it back once, after the loop.
void ThickLine() {
  ForeColor(orva_couleur_hasard());
  const SInt16 width = orva_hasard(1, 21);
  const SInt16 height = orva_hasard(1, 21);
  PenSize(width, height);
  RandomLine();
}

void ThinPen() { PenSize(1, 1); }

void FramedRectangle() {
  ForeColor(orva_couleur_hasard());
  const Rect r = RandomRect();
  FrameRect(&r);
}

// A filled shape: painted in a random colour and pattern over a random background, then framed
// in another colour with the solid pen.
void FilledShape(void (*paint)(const Rect*), void (*frame)(const Rect*)) {
  BackColor(orva_couleur_hasard());
  const Rect r = RandomRect();
  ForeColor(orva_couleur_hasard());
  RandomPattern();
  paint(&r);
  ForeColor(orva_couleur_hasard());
  // The frame needs the solid pen, and a kind such as the framed ovals sets no pattern itself, so
  // the random one must not outlive this call.
  PenPat(&black);
  frame(&r);
}

void FilledRectangle() { FilledShape(PaintRect, FrameRect); }
void FramedOval() {
  ForeColor(orva_couleur_hasard());
  const Rect r = RandomRect();
  FrameOval(&r);
}
void FilledOval() { FilledShape(PaintOval, FrameOval); }

void RandomString() {
  TextSize(orva_hasard(8, 25));
  TextFont(orva_hasard(0, 4));
  // Room for 50 letters and the closing zero, since length is 1 to 50.
  char text[51];
  const SInt16 length = orva_hasard(1, 51);
  for (SInt16 i = 0; i < length; ++i) text[i] = char('A' + orva_hasard(0, 26));
  text[length] = 0;
  const Point at = RandomPoint();
  MoveTo(at.h, at.v);
  DrawString(text);
}

void FilledPolygon() {
  const Point start = RandomPoint();
  PolyHandle poly = OpenPoly();
  MoveTo(start.h, start.v);
  const SInt16 lines = orva_hasard(2, 7);
  for (SInt16 i = 0; i < lines; ++i) {
    const Point p = RandomPoint();
    LineTo(p.h, p.v);
  }
  ClosePoly();
  if (poly == nullptr) return;  // no memory for the polygon: nothing to draw this time
  BackColor(orva_couleur_hasard());
  ForeColor(orva_couleur_hasard());
  RandomPattern();
  PaintPoly(poly);
  ForeColor(orva_couleur_hasard());
  PenPat(&black);
  FramePoly(poly);
  KillPoly(poly);
}

void Scrolling() {
  const Rect r = RandomRect();
  const SInt16 dh = orva_hasard(-kLargestScroll, kLargestScroll + 1);
  const SInt16 dv = orva_hasard(-kLargestScroll, kLargestScroll + 1);
  ScrollRect(&r, dh, dv, nullptr);
}

}  // namespace

SInt32 orva_couleur_hasard() {
  static constexpr SInt32 kColours[8] = {blackColor, whiteColor, redColor,     greenColor,
                                         blueColor,  cyanColor,  magentaColor, yellowColor};
  // A range of 8 takes one byte: 200 gives 200 * 8 / 256 = 6, magenta.
  return kColours[orva_hasard(0, 8)];
}

// The kinds run in this order from one random sequence, so moving a row changes what the others
// draw. With fewer rows than the count, the last ones would hold a null function to call.
const SpeedTestKind kSpeedTestKinds[kSpeedTestKindCount] = {
    {"10000 boucles a vide:", 10000, EmptyLoop, nullptr},
    {"1000 lignes simples:", 1000, SimpleLine, nullptr},
    {" 100 lignes epaisses :", 100, ThickLine, ThinPen},
    {"1000 rectangles :", 1000, FramedRectangle, nullptr},
    {" 1000 rectangles pleins :", 1000, FilledRectangle, nullptr},
    {" 200 chaines :", 200, RandomString, nullptr},
    {"1000 ovales  :", 1000, FramedOval, nullptr},
    {" 1000 ovales pleins :", 1000, FilledOval, nullptr},
    {" 100 polygones pleins :", 100, FilledPolygon, nullptr},
    {" 1000 scrollings :", 1000, Scrolling, nullptr},
};

// The caller passes the same flag to each kind in turn, so one press empties the loops of the
// kinds still to come. The after step runs even then, which leaves the port as the next kind
// expects it.
SInt32 orva_test_vitesse_genre(const SpeedTestKind& kind, bool* stopped) {
  const SInt32 start = toolbox_events::Ticks();
  for (SInt32 i = 0; i < kind.repetitions && !*stopped; ++i) {
    if (toolbox_events::Button() != 0) {
      *stopped = true;
      break;
    }
    kind.repetition();
  }
  if (kind.after != nullptr) kind.after();
  // Subtracting as unsigned keeps the result right when the counter passes the largest signed
  // value: from 0x7FFFFFFF to 0x80000001 is 2 ticks.
  return SInt32(UInt32(toolbox_events::Ticks()) - UInt32(start));
}
