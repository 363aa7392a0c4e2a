// Control records: creation, the window's list, 'CNTL' templates (whole and cut short), values
// limited to min..max, nil controls, unknown kinds, disposal, and the display calls' effect on
// the screen and the update region.
#include "graphics/grafport.h"
#include "graphics/port_colors.h"
#include "toolbox_ui/controls/control_template.h"
#include "toolbox_ui/tests/menu_control_fixture.h"

namespace menu_test {
namespace {

// Controls are made in a fresh document window, from arguments or from template bytes built by
// hand, and then changed through the manager's calls. The checks read the record's fields, the
// window's linked list, the recorded system errors, the screen pixels and the update region.
// Control rectangles are local to the window while pixels and the update region are global, so the
// fixture converts between them. Tests that look at the update region first empty it with a
// BeginUpdate and EndUpdate pair, so that it shows the effect of the next call alone.
std::vector<UInt8> CntlBytes(Rect r, SInt16 value, bool visible, SInt16 max, SInt16 min, SInt16 procID, SInt32 refCon,
                             const std::string& title) {
  std::vector<UInt8> v;
  for (int x : {r.top, r.left, r.bottom, r.right}) Put16(v, x);
  Put16(v, value);
  v.push_back(visible ? 1 : 0);
  v.push_back(0);
  // The template stores max before min, the reverse of NewControl's argument order.
  Put16(v, max);
  Put16(v, min);
  Put16(v, procID);
  Put32(v, UInt32(refCon));
  PutP(v, title);
  return v;
}

class ControlRecords : public MenuControlTest {
 protected:
  WindowPtr w = nullptr;
  std::vector<BuiltResource> ExtraResources() override {
    // The negative refCon checks that the sign survives the trip through the unsigned 32-bit
    // field.
    return {{FourCC("CNTL"), 300, std::nullopt, 0, CntlBytes(R(10, 20, 30, 120), 1, true, 1, 0, 1, -5, "Sons")}};
  }
  void SetUp() override {
    MenuControlTest::SetUp();
    w = Document(R(60, 40, 300, 400));
    ASSERT_NE(w, nullptr);
    SetPort(w);
  }
  // Converts the two corners one by one and leaves w as the current port.
  Rect Global(Rect r) {
    Point tl{r.top, r.left}, br{r.bottom, r.right};
    SetPort(w);
    LocalToGlobal(&tl);
    LocalToGlobal(&br);
    return Rect{tl.v, tl.h, br.v, br.h};
  }
  bool Invalid(const Rect& local) {
    const Rect g = Global(local);
    return RectInRgn(&g, Peek(w)->updateRgn);
  }
};

TEST_F(ControlRecords, NewControlKeepsWhatItIsGiven) {
  const Rect r = R(10, 10, 30, 90);
  // The value 50 lies outside 0..10 on purpose, as does -3 below.
  ControlHandle a = NewControl(w, &r, "Un", true, 50, 0, 10, pushButProc, 7);
  ControlHandle b = NewControl(w, &r, "Deux", false, -3, 0, 10, checkBoxProc, 8);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(Peek(w)->controlList, b);  // newest first
  EXPECT_EQ((*b)->nextControl, a);
  EXPECT_EQ((*a)->contrlValue, 50);  // no clamping at creation
  EXPECT_EQ((*b)->contrlValue, -3);
  // Visible is stored as 255, not 1, so the field should not be compared with true.
  EXPECT_EQ((*a)->contrlVis, 255);
  EXPECT_EQ((*b)->contrlVis, 0);
  EXPECT_EQ((*a)->contrlHilite, 0);
  EXPECT_EQ((*a)->contrlAction, nullptr);
  EXPECT_EQ((*a)->contrlData, nullptr);
  EXPECT_EQ((*a)->contrlOwner, w);
  EXPECT_EQ(GetCRefCon(b), 8);
  char title[256];
  // Room for the longest Pascal string, 255 characters, and a NUL.
  GetCTitle(b, title);
  EXPECT_STREQ(title, "Deux");
  SetCTitle(b, "Trois");
  GetCTitle(b, title);
  EXPECT_STREQ(title, "Trois");
  KillControls(w);
  EXPECT_EQ(Peek(w)->controlList, nullptr);
}

TEST_F(ControlRecords, ValuesStayWithinMinAndMax) {
  const Rect r = R(10, 10, 110, 26);
  ControlHandle c = NewControl(w, &r, "", true, 5, 0, 10, scrollBarProc, 0);
  SetCtlValue(c, 50);
  EXPECT_EQ(GetCtlValue(c), 10);
  SetCtlValue(c, -50);
  EXPECT_EQ(GetCtlValue(c), 0);
  SetCtlValue(c, 8);
  SetCtlMax(c, 6);  // below the value: the value follows
  EXPECT_EQ(GetCtlMax(c), 6);
  EXPECT_EQ(GetCtlValue(c), 6);
  SetCtlMin(c, 3);
  // The range is now 3..6, so 1 is raised to 3.
  SetCtlValue(c, 1);
  EXPECT_EQ(GetCtlValue(c), 3);
  SetCtlMin(c, 5);  // above the value: the value follows
  EXPECT_EQ(GetCtlValue(c), 5);
  // A minimum above the maximum: max first, then min, so min wins.
  SetCtlMin(c, 9);
  // 7 is first cut to the maximum 6, then raised to the minimum 9.
  SetCtlValue(c, 7);
  EXPECT_EQ(GetCtlValue(c), 9);
  EXPECT_TRUE(RecordedSystemErrors().empty());
  DisposeControl(c);
}

TEST_F(ControlRecords, NilControlsAreReported) {
  SetCtlValue(nullptr, 1);
  SetCtlMin(nullptr, 1);
  SetCtlMax(nullptr, 1);
  // Each call with a nil control reports its own error and returns, so the list follows the order
  // of the calls.
  const std::vector<std::string> wanted = {kSetCtlValueError, kSetCtlMinError, kSetCtlMaxError};
  EXPECT_EQ(RecordedSystemErrors(), wanted);
}

TEST_F(ControlRecords, TemplatesWholeAndCutShort) {
  ControlHandle c = GetNewControl(300, w);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE((*c)->contrlRect == R(10, 20, 30, 120));
  EXPECT_EQ((*c)->procID, checkBoxProc);
  EXPECT_EQ(GetCtlValue(c), 1);
  EXPECT_EQ(GetCtlMax(c), 1);
  EXPECT_EQ(GetCRefCon(c), -5);
  EXPECT_STREQ((*c)->contrlTitle, "Sons");
  DisposeControl(c);
  // No 'CNTL' 301 exists, and the result is nil rather than an empty control.
  EXPECT_EQ(GetNewControl(301, w), nullptr);

  // The refCon has four different bytes, so a wrong byte order would show. Likewise max and min
  // differ, so a swap would show.
  const std::vector<UInt8> bytes = CntlBytes(R(1, 2, 3, 4), 0, false, 9, 1, 16, 0x01020304, "Titre");
  ControlTemplate t;
  ASSERT_TRUE(orva_lit_modele_controle(bytes.data(), Size(bytes.size()), &t));
  EXPECT_EQ(t.refCon, 0x01020304);
  EXPECT_EQ(t.max, 9);
  EXPECT_EQ(t.min, 1);
  EXPECT_FALSE(t.visible);
  // Tries every shorter length, from no bytes at all to one byte missing, so a cut inside any
  // field or inside the title must be refused.
  for (Size cut = 0; cut < Size(bytes.size()); ++cut)
    EXPECT_FALSE(orva_lit_modele_controle(bytes.data(), cut, &t)) << cut;
}

TEST_F(ControlRecords, UnknownKindsReportEveryCall) {
  const Rect r = R(10, 10, 30, 90);
  // 7 is a procID that the manager does not know. The control is still created, and since it is
  // visible it is drawn at once, which gives the first report.
  ControlHandle c = NewControl(w, &r, "?", true, 0, 0, 1, 7, 0);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);  // the drawing at creation
  EXPECT_EQ(RecordedSystemErrors()[0], kUndefinedControlError);
  // The point lies inside the control, so the 0 comes from the unknown kind and not from a miss.
  EXPECT_EQ(TestControl(c, Point{20, 20}), 0);
  EXPECT_EQ(RecordedSystemErrors().size(), 2u);
  DisposeControl(c);  // dispCntl
  EXPECT_EQ(RecordedSystemErrors().size(), 3u);
}

TEST_F(ControlRecords, DisposeUnlinksAndRefusesStrangers) {
  const Rect r = R(10, 10, 30, 90);
  ControlHandle a = NewControl(w, &r, "A", false, 0, 0, 1, 0, 0);
  ControlHandle b = NewControl(w, &r, "B", false, 0, 0, 1, 0, 0);
  ControlHandle c = NewControl(w, &r, "C", false, 0, 0, 1, 0, 0);
  // The list runs C, B, A. Taking B from the middle must join C to A.
  DisposeControl(b);
  EXPECT_EQ(Peek(w)->controlList, c);
  EXPECT_EQ((*c)->nextControl, a);
  // Taken out of the list behind the manager's back: reported and left alone.
  Peek(w)->controlList = a;
  // The window's list now holds only A, so C is not found. Its record must survive the refused
  // call, as the lines below still use it.
  DisposeControl(c);
  ASSERT_EQ(RecordedSystemErrors().size(), 1u);
  EXPECT_EQ(RecordedSystemErrors()[0], kDisposeControlError);
  (*c)->nextControl = a;
  // C is linked in front of A again so that KillControls disposes of both.
  Peek(w)->controlList = c;
  KillControls(w);
  EXPECT_EQ(Peek(w)->controlList, nullptr);
}

TEST_F(ControlRecords, HideShowMoveAndSize) {
  const Rect r = R(20, 20, 44, 120);
  ControlHandle c = NewControl(w, &r, "Bouton", true, 0, 0, 1, pushButProc, 0);
  BeginUpdate(w);
  EndUpdate(w);  // nothing pending
  const Rect g = Global(r);
  // A pixel inside the button's frame stands for the whole control: it has the face colour while
  // the button is drawn and the dialog background once it is erased.
  const UInt8 face = wm_test::Pixel(g.left + 4, g.top + 4);
  EXPECT_NE(face, kCubeWhite);

  HideControl(c);
  EXPECT_EQ((*c)->contrlVis, 0);
  EXPECT_TRUE(Invalid(r));
  const UInt8 erased = wm_test::Pixel(g.left + 4, g.top + 4);
  EXPECT_EQ(erased, UInt8(ClassicColorToIndex(GetDialogBackColor())));
  EXPECT_EQ(thePort->bkColor, whiteColor);  // the background colour came back
  BeginUpdate(w);
  EndUpdate(w);

  ShowControl(c);
  // Read with no update in between, so ShowControl itself must have drawn the button.
  EXPECT_EQ(wm_test::Pixel(g.left + 4, g.top + 4), face);

  // The horizontal position comes first: left 200, top 100. The size stays 100 by 24, which gives
  // bottom 124 and right 300.
  MoveControl(c, 200, 100);
  const Rect moved = R(100, 200, 124, 300);
  EXPECT_TRUE((*c)->contrlRect == moved);
  EXPECT_TRUE(Invalid(r));
  // The button is drawn in its new place at once, so only the place it left waits for an update.
  EXPECT_FALSE(Invalid(moved));
  const Rect gm = Global(moved);
  EXPECT_EQ(wm_test::Pixel(gm.left + 4, gm.top + 4), face);
  BeginUpdate(w);
  EndUpdate(w);

  // Width comes first, then height: right is 200 + 50 and bottom 100 + 30.
  SizeControl(c, 50, 30);
  EXPECT_TRUE((*c)->contrlRect == R(100, 200, 130, 250));
  EXPECT_TRUE(Invalid(moved));
  // The new rectangle overlaps the old one, which was invalidated, so the shared part must not
  // remain in the update region. Only the strip the button gave up, from 250 to 300 across, is
  // left.
  EXPECT_FALSE(Invalid(R(100, 200, 130, 250)));
  DisposeControl(c);
}

TEST_F(ControlRecords, DrawControlsAndUpdtControl) {
  // A marker colour: where a whole rectangle still has it, nothing was drawn there.
  constexpr UInt8 kPaint = 5;
  const Rect r1 = R(20, 20, 44, 120), r2 = R(150, 20, 174, 120), r3 = R(20, 200, 44, 300);
  ASSERT_NE(NewControl(w, &r1, "Un", true, 0, 0, 1, pushButProc, 0), nullptr);
  ASSERT_NE(NewControl(w, &r2, "Deux", true, 0, 0, 1, pushButProc, 0), nullptr);
  ASSERT_NE(NewControl(w, &r3, "Trois", false, 0, 0, 1, pushButProc, 0), nullptr);
  const Rect g1 = Global(r1), g2 = Global(r2), g3 = Global(r3);
  // A second window over the second control.
  WindowPtr cover = Document(R(g2.top - 10, g2.left - 10, g2.bottom + 10, g2.right + 10), "Dessus");
  ASSERT_NE(cover, nullptr);
  // Makes w the current port again, whatever port creating the second window left behind.
  SetPort(w);
  for (const Rect& g : {g1, g2, g3}) wm_test::FillScreenRect(g, kPaint);
  DrawControls(w);
  EXPECT_FALSE(wm_test::AllPixels(g1, kPaint));
  EXPECT_TRUE(wm_test::AllPixels(g2, kPaint)) << "hidden behind the other window";
  EXPECT_TRUE(wm_test::AllPixels(g3, kPaint)) << "an invisible control";

  DisposeWindow(cover);
  SetPort(w);
  // Covers the earlier drawing with the marker again, so that the next checks see only what
  // UpdtControl draws.
  for (const Rect& g : {g1, g2, g3}) wm_test::FillScreenRect(g, kPaint);
  RgnHandle rgn = NewRgn();
  // Contains the second control, rows 150 to 174, and misses the first, rows 20 to 44.
  const Rect onlyTwo = R(140, 0, 180, 130);
  RectRgn(rgn, &onlyTwo);
  UpdtControl(w, rgn);
  DisposeRgn(rgn);
  // This control is visible and uncovered, so only the region can have kept it from being drawn.
  EXPECT_TRUE(wm_test::AllPixels(g1, kPaint));
  EXPECT_FALSE(wm_test::AllPixels(g2, kPaint));
  EXPECT_TRUE(wm_test::AllPixels(g3, kPaint));
  KillControls(w);
}

}  // namespace
}  // namespace menu_test
