/*
 * Turns a window into a desktop icon with a wrapped title label, turns it back, and draws that
 * icon. Minimizing picks a slot, saves the content rectangle, measures the label and shrinks the
 * port to an empty rectangle whose corner is the icon's place; the definition routine then
 * computes the regions from it. Restoring reads the corner back and reverses the steps. Measuring
 * and drawing share the same wrapping and font, so the label's region and its text agree. An
 * iconLeft of 0 means that no place has been chosen yet.
 */
#include "toolbox_ui/windows/minimize.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/color_icon.h"
#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/icons_patterns.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/rect_math.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "memory_resources/resource_manager.h"
#include "toolbox_ui/windows/frame_geometry.h"
#include "toolbox_ui/windows/frame_routines.h"
#include "toolbox_ui/windows/window_internal.h"

namespace {

// The label's lines: words kept whole where they fit, a word wider than the wrap cut by characters.
std::vector<std::string> WrapLabel(const char* title) {
  // Widths depend on the port's current font, so a LabelFont must be alive around each call.
  std::vector<std::string> lines;
  std::string line;
  const char* p = title ? title : "";
  auto width = [](const std::string& s) { return StringWidth(s.c_str()); };
  while (*p) {
    const char* end = p;
    while (*end && *end != ' ') ++end;
    std::string word(p, end);
    const std::string candidate = line.empty() ? word : line + " " + word;
    if (width(candidate) <= kIconLabelWrap) {
      line = candidate;
    } else {
      if (!line.empty()) lines.push_back(line);
      line.clear();
      for (char ch : word) {
        // A line takes at least one character before it can be cut, so a glyph wider than the wrap
        // cannot stall the loop. What remains of the word stays in line, and the next word may
        // join it.
        if (!line.empty() && width(line + ch) > kIconLabelWrap) {
          lines.push_back(line);
          line.clear();
        }
        line += ch;
      }
    }
    // Skips a single space, so a second one in a row yields an empty word and is kept as an extra
    // space inside the line.
    p = *end ? end + 1 : end;
  }
  // An empty or null title still gives one empty line, so the label keeps the height of one line.
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

// Holds the label font for a scope and puts the port's text state back at its end. Declare it
// after the port has been switched, so that it is destroyed while that port is still current.
struct LabelFont {
  TextState saved;
  LabelFont() {
    SaveTextState(&saved);
    TextFont(kIconLabelFont);
    TextSize(kIconLabelSize);
    TextFace(0);
  }
  ~LabelFont() { RestoreTextState(&saved); }
};

SInt16 LineHeight() {
  FontInfo fi;
  GetFontInfo(&fi);
  return SInt16(fi.ascent + fi.descent + fi.leading);
}

bool Meets(const Rect& a, const Rect& b) {
  Rect ignored;
  return SectRect(&a, &b, &ignored);
}

}  // namespace

void orva_mesure_etiquette(const char* title, SInt16* width, SInt16* height) {
  PortScope keep;
  if (WMgrPort) SetPort(WMgrPort);
  LabelFont font;
  const std::vector<std::string> lines = WrapLabel(title);
  // The result adds a margin to the text: a widest line of 60 and two lines of 12 give a label 64
  // by 26.
  SInt16 widest = 0;
  for (const std::string& l : lines) widest = std::max<SInt16>(widest, StringWidth(l.c_str()));
  *width = SInt16(widest + 4);
  *height = SInt16(LineHeight() * SInt16(lines.size()) + 2);
}

bool orva_cherche_place_icone(WindowPeek w, Point* place) {
  const Rect screen = screenBits.bounds;
  // Slots are 144 apart across and 80 apart down. A screen 640 wide gives (640 - 32) / 144 = 4 per
  // row, so slot 5 lies in row 1, column 1, at x 160 and y 160.
  SInt32 perRow = (screen.right - screen.left - 32) / 144;
  if (perRow < 1) perRow = 1;
  for (SInt32 k = 0;; ++k) {
    const SInt32 row = k / perRow, column = k % perRow;
    const SInt32 y = 80 * (row + 1);
    // Ends the otherwise open loop once the rows pass the bottom of the screen.
    if (y > screen.bottom) return false;
    const SInt32 x = 16 + 144 * column;
    const Rect candidate{SInt16(y), SInt16(x), SInt16(y + kIconSlotHeight), SInt16(x + kIconSlotWidth)};
    bool free = true;
    for (WindowPeek o = WindowList; o && free; o = o->nextWindow) {
      if (o == w) continue;
      // A minimized window blocks the area its icon really covers, while any other window keeps
      // its remembered slot reserved. Slots start at x 16, so a place found here never looks like
      // the unset value 0.
      if (o->spareFlag & kMinimized) {
        free = !Meets(candidate, (*o->strucRgn)->rgnBBox);
      } else if (o->iconLeft != 0) {
        const Rect kept{o->iconTop, o->iconLeft, SInt16(o->iconTop + kIconSlotHeight),
                        SInt16(o->iconLeft + kIconSlotWidth)};
        free = !Meets(candidate, kept);
      }
    }
    if (free) {
      *place = Point{SInt16(y), SInt16(x)};
      return true;
    }
  }
}

void orva_minimise_fenetre(WindowPtr window) {
  WindowPeek w = Peek(window);
  if (w == nullptr || (w->spareFlag & kMinimized)) return;
  if (w->iconLeft == 0) {
    Point place;
    if (!orva_cherche_place_icone(w, &place)) return;
    w->iconTop = place.v;
    w->iconLeft = place.h;
  }
  DrawingScope bracket;
  // Order matters: the old rectangle is saved before PlacePort replaces it, and the flag and label
  // size are set before wCalcRgns, which reads both.
  w->spareFlag |= kMinimized;
  w->savedPortRect = GlobalPortRect(w);
  orva_mesure_etiquette(w->title, &w->iconTitleWidth, &w->iconTitleHeight);
  PlacePort(w, Rect{w->iconTop, w->iconLeft, w->iconTop, w->iconLeft});
  CallWindowDef(w, wCalcRgns, 0);
  // With nothing recorded as visible, the repaint treats the whole icon as newly exposed and draws
  // all of it.
  SetEmptyRgn(w->visStrucRgn);
  SetEmptyRgn(w->updateRgn);
  orva_repeint_fenetres();
}

void orva_restaure_fenetre(WindowPtr window) {
  WindowPeek w = Peek(window);
  if (w == nullptr || !(w->spareFlag & kMinimized)) return;
  DrawingScope bracket;
  const Rect icon = GlobalPortRect(w);  // it may have been dragged
  w->iconTop = icon.top;
  w->iconLeft = icon.left;
  // Must be cleared before wCalcRgns, or the regions would again be those of an icon.
  w->spareFlag = UInt8(w->spareFlag & ~kMinimized);
  PlacePort(w, w->savedPortRect);
  CallWindowDef(w, wCalcRgns, 0);
  SetEmptyRgn(w->visStrucRgn);
  orva_repeint_fenetres();
  SelectWindow(window);
}

void orva_dessine_icone(WindowPeek w) {
  const Rect c = GlobalPortRect(w);
  const SInt16 labelW = w->iconTitleWidth, labelH = w->iconTitleHeight;
  // The same centring as in the definition routine's region calculation. If the two differed, part
  // of the icon would fall outside the structure and be clipped.
  const SInt16 iconLeft = SInt16(c.left + (labelW - kIconSize) / 2);
  const Rect square{c.top, iconLeft, SInt16(c.top + kIconSize), SInt16(iconLeft + kIconSize)};
  PenNormal();
  ForeColor(blackColor);
  BackColor(whiteColor);
  // Tries the colour icon, then the black-and-white one, then an empty framed square. GetCIcon
  // returns a copy to dispose of, whereas GetIcon returns the resource itself, which is released.
  if (CIconHandle icon = GetCIcon(w->largeIconID)) {
    PlotCIcon(&square, icon);
    DisposCIcon(icon);
  } else if (Handle bw = GetIcon(w->largeIconID)) {
    PlotIcon(&square, bw);
    ReleaseResource(bw);
  } else {
    EraseRect(&square);
    FrameRect(&square);
  }
  const Rect label{SInt16(c.top + kIconSize), c.left, SInt16(c.top + kIconSize + labelH), SInt16(c.left + labelW)};
  EraseRect(&label);
  {
    LabelFont font;
    TextMode(srcOr);
    const std::vector<std::string> lines = WrapLabel(w->title);
    FontInfo fi;
    GetFontInfo(&fi);
    const SInt16 lh = SInt16(fi.ascent + fi.descent + fi.leading);
    // The first baseline sits one pixel plus the ascent below the label's top: top 132 and ascent
    // 9 give 142.
    SInt16 base = SInt16(label.top + 1 + fi.ascent);
    for (const std::string& l : lines) {
      const SInt16 lw = StringWidth(l.c_str());
      MoveTo(SInt16(label.left + (labelW - lw) / 2), base);
      DrawString(l.c_str());
      base = SInt16(base + lh);
    }
  }
  // Comes last so that text and background invert together, which marks the active icon.
  if (w->hilited) InvertRect(&label);
}
