// The settings dialogs driven with clicks: what each writes to ZUROR.INI, what takes effect at
// once, and what Cancel puts back.
#include <optional>

#include "shell/layer_settings.h"
#include "shell/profile_file.h"
#include "shell/sound.h"
#include "shell/tests/fake_host.h"
#include "shell/toolbox_connection.h"
#include "toolbox_ui/settings/settings_menu.h"
#include "toolbox_ui/tests/dialog_test_support.h"

namespace dialog_test {
namespace {

// The dialogs' templates as the layer ships them; every dialog's content starts at (100, 100).
const Rect kBounds = R(100, 100, 300, 440);
// Turns a point in a dialog's own coordinates, vertical first, into a screen point: G(49, 30) is
// (149, 130). The clicks below can thus be checked against the item boxes in DialogResources.
Point G(int v, int h) { return Point{SInt16(100 + v), SInt16(100 + h)}; }

// Builds a minimal picture that draws one rectangle. The shade only chooses between two opcodes,
// so shades 0 and 2 give the same bytes.
std::vector<UInt8> TinyPicture(int shade) {
  std::vector<UInt8> v;
  Put16(v, 0);
  for (int x : {0, 0, 10, 10}) Put16(v, x);
  v.push_back(0x11);
  v.push_back(0x01);
  v.push_back(UInt8(0x31 + shade % 2));  // paintRect or eraseRect
  for (int x : {0, 0, 10, 10}) Put16(v, x);
  v.push_back(0xFF);
  // The size word was written as 0 and is filled in once the length is known; its low byte is
  // enough for so short a picture.
  v[1] = UInt8(v.size());
  return v;
}

int paletteRebuilds = 0;

// Gives each test a temporary configuration directory, the dialog templates in memory and a list
// of scripted clicks. A test queues its clicks first and then calls the dialog, which returns once
// a click on OK or Cancel is reached.
class SettingsDialogTest : public DialogTest {
 protected:
  fake::TempDir dir;
  // Item order matters: the dialogs address their items by position, so the list must keep OK
  // first, Cancel second and the others at the numbers the dialog code uses.
  std::vector<BuiltResource> DialogResources() override {
    return {
        Res("DLOG", -9998, Dlog(kBounds, -9998)),
        Res("DITL", -9998,
            Ditl({Text(ctrlItem, R(165, 250, 185, 320), "OK"), Text(ctrlItem, R(165, 160, 185, 230), "Annuler"),
                  Text(ctrlItem, R(165, 20, 185, 140), "Premiere"), Item{userItem, R(12, 20, 132, 320), {}},
                  Item{userItem + itemDisable, R(140, 20, 156, 320), {}}})),
        Res("DLOG", -9997, Dlog(kBounds, -9997)),
        Res("DITL", -9997,
            Ditl({Text(ctrlItem, R(145, 250, 165, 320), "OK"), Text(ctrlItem, R(145, 160, 165, 230), "Annuler"),
                  Text(ctrlItem, R(145, 20, 165, 140), "Zero"), Item{userItem + itemDisable, R(12, 240, 92, 320), {}},
                  Item{userItem + itemDisable, R(20, 20, 36, 220), {}},
                  Item{userItem + itemDisable, R(52, 20, 68, 220), {}},
                  Item{userItem + itemDisable, R(84, 20, 100, 220), {}}})),
        Res("DLOG", -9996, Dlog(kBounds, -9996)),
        Res("DITL", -9996,
            Ditl({Text(ctrlItem, R(75, 170, 95, 240), "OK"), Text(ctrlItem, R(75, 80, 95, 150), "Annuler"),
                  Text(statText + itemDisable, R(12, 20, 30, 240), "Son"),
                  Text(ctrlItem + chkCtrl, R(40, 20, 58, 240), "Son actif")})),
        Res("DLOG", -9995, Dlog(kBounds, -9995)),
        Res("DITL", -9995,
            Ditl({Text(ctrlItem, R(135, 210, 155, 280), "OK"), Text(ctrlItem, R(135, 120, 155, 190), "Annuler"),
                  Text(statText + itemDisable, R(10, 20, 28, 280), "Impression"),
                  Text(statText + itemDisable, R(110, 20, 128, 280), "(polices)"),
                  Text(ctrlItem + radCtrl, R(34, 30, 52, 280), "0"), Text(ctrlItem + radCtrl, R(58, 30, 76, 280), "1"),
                  Text(ctrlItem + radCtrl, R(82, 30, 100, 280), "2")})),
        Res("MENU", -9998,
            menu_test::MenuBytes(-9999, 0xFFFFFFFF, "Reglages",
                                 {{"Image du bureau"}, {"Couleur speciale"}, {"Son"}, {"Impression"}})),
        Res("PICT", -9996, TinyPicture(0)),
        Res("PICT", -9995, TinyPicture(1)),
        Res("PICT", -9994, TinyPicture(2)),
    };
  }
  void SetUp() override {
    fake::Install();
    fake::S().configDir = dir.path();
    DialogTest::SetUp();
    // These globals outlive a test, so each one starts from the same volume and picture whatever
    // ran before.
    gSoundVolume = 1;
    gDesktopPictureId = -9996;
    paletteRebuilds = 0;
    SetSpecialColourChangedHook([] { ++paletteRebuilds; });
  }
  void TearDown() override {
    SetSpecialColourChangedHook(nullptr);
    DialogTest::TearDown();
    InstallHost(nullptr);
  }
  // Gives no value when ZUROR.INI does not exist, which lets a test show that a dialog wrote
  // nothing.
  std::optional<std::string> Value(const char* section, const char* key) {
    std::string text;
    if (!ReadProfileFile(fake::ConfigPath("ZUROR.INI"), &text)) return std::nullopt;
    return ProfileText(text).Get(section, key);
  }
  void Write(const char* section, const char* key, const char* value) {
    ProfileWriteString(fake::ConfigPath("ZUROR.INI"), section, key, value);
  }
};

// The same click on the check box is followed once by Cancel and once by OK, so only the answer
// can explain the different outcomes.
TEST_F(SettingsDialogTest, SoundOkAndCancel) {
  events.Click(G(49, 30));   // the check box
  events.Click(G(85, 120));  // Cancel
  orva_dialogue_son();
  EXPECT_FALSE(Value("Audio", "Volume"));
  EXPECT_EQ(gSoundVolume, 1);
  events.Click(G(49, 30));
  events.Click(G(85, 200));  // OK
  orva_dialogue_son();
  EXPECT_EQ(Value("Audio", "Volume"), "0");
  // Starts at a value the dialog cannot produce here, so reading 0 shows that GetSoundVol really
  // filled it in.
  SInt16 volume = 5;
  GetSoundVol(&volume);
  EXPECT_EQ(volume, 0);
  EXPECT_EQ(WindowList, nullptr);
}

TEST_F(SettingsDialogTest, PrintingWritesTheChosenMode) {
  // Starting from mode 1 tells a kept setting apart from the fallback to mode 0.
  Write("Impression", "ModeFonteSysteme", "1");
  events.Click(G(91, 40));    // mode 2
  events.Click(G(145, 150));  // Cancel
  orva_dialogue_impression();
  EXPECT_EQ(Value("Impression", "ModeFonteSysteme"), "1");
  events.Click(G(91, 40));
  events.Click(G(145, 240));  // OK
  orva_dialogue_impression();
  EXPECT_EQ(Value("Impression", "ModeFonteSysteme"), "2");
  EXPECT_EQ(orva_lit_mode_fonte_systeme(), 2);
}

TEST_F(SettingsDialogTest, ColourWrittenAtOnceCancelRestores) {
  Write("Couleurs", "CouleurInvert", "10 20 30");
  // The bar's box runs from 20 to 220 and is 16 high, so 212 falls in the middle of the arrow at
  // its right end; one step turns red 10 into 11.
  events.Click(G(28, 212));   // the red bar's right arrow
  events.Click(G(155, 60));   // all to zero
  events.Click(G(155, 190));  // Cancel
  // Static because the hook's lambda captures nothing and could not reach an ordinary local
  // variable.
  static std::vector<std::string> seen;
  seen.clear();
  // Reading the file inside the hook shows that the new colour is already in ZUROR.INI when the
  // palette is told to rebuild.
  SetSpecialColourChangedHook([] {
    ++paletteRebuilds;
    std::string text;
    ReadProfileFile(fake::ConfigPath("ZUROR.INI"), &text);
    seen.push_back(ProfileText(text).Get("Couleurs", "CouleurInvert").value_or("?"));
  });
  orva_dialogue_couleur_speciale();
  // One entry for each write: the arrow step, the zero button and Cancel's return to the starting
  // colour.
  EXPECT_EQ(seen, (std::vector<std::string>{"11 20 30", "0 0 0", "10 20 30"}));
  EXPECT_EQ(Value("Couleurs", "CouleurInvert"), "10 20 30");
  // OK keeps what was set.
  events.Click(G(155, 60));
  events.Click(G(155, 280));
  orva_dialogue_couleur_speciale();
  EXPECT_EQ(Value("Couleurs", "CouleurInvert"), "0 0 0");
}

TEST_F(SettingsDialogTest, ColourPageAreasStepBySixteen) {
  Write("Couleurs", "CouleurInvert", "10 20 30");
  // The page step is 16, so green goes from 20 to 36 and blue from 30 to 46, while the untouched
  // red stays at 10.
  events.Click(G(60, 150));   // the green bar's track, right of its thumb
  events.Click(G(92, 150));   // the blue bar's likewise
  events.Click(G(155, 280));  // OK
  orva_dialogue_couleur_speciale();
  EXPECT_EQ(Value("Couleurs", "CouleurInvert"), "10 36 46");
}

TEST_F(SettingsDialogTest, SampleInColourTen) {
  static std::vector<UInt8> samples;
  samples.clear();
  events.spy = [](EventList& l) {
    // With one event left in the list only the OK click remains, so the dialog is still on screen.
    // The point lies at 50 down and 280 across, inside the sample's box.
    if (l.events.size() == 1) samples.push_back(wm_test::Pixel(100 + 280, 100 + 50));
  };
  events.Click(G(155, 280));  // OK at once: nothing changed, nothing written
  orva_dialogue_couleur_speciale();
  ASSERT_EQ(samples.size(), 1u);
  EXPECT_EQ(samples[0], 10);
  EXPECT_FALSE(Value("Couleurs", "CouleurInvert"));
  EXPECT_EQ(paletteRebuilds, 0);
}

TEST_F(SettingsDialogTest, DesktopPicture) {
  EXPECT_EQ(orva_nombre_images_bureau(), 3);
  // Two steps of the bar's right arrow, a click on the picture applies -9994 at once; Cancel
  // goes back to the picture the desktop had.
  events.Click(G(148, 312));
  // Each arrow click adds 1 to the bar: from value 0 two of them reach 2, which is picture -9994.
  events.Click(G(148, 312));
  events.Click(G(70, 150));
  events.Click(G(175, 190));
  static std::vector<SInt16> applied;
  applied.clear();
  orva_dialogue_image_bureau();
  EXPECT_EQ(Value("Bureau", "PICT"), "-9996");
  EXPECT_EQ(gDesktopPictureId, -9996);
  // OK keeps the chosen picture; "first picture" goes back to -9996 before that.
  events.Click(G(148, 312));
  // One arrow step from -9996 and then OK, with no click on the picture: OK alone has to apply
  // -9995.
  events.Click(G(175, 285));
  orva_dialogue_image_bureau();
  EXPECT_EQ(Value("Bureau", "PICT"), "-9995");
  EXPECT_EQ(gDesktopPictureId, -9995);
  // The dialog now opens with the bar at 1 for -9995, so the first-picture button has something to
  // undo.
  events.Click(G(175, 80));
  events.Click(G(175, 285));
  orva_dialogue_image_bureau();
  EXPECT_EQ(gDesktopPictureId, -9996);
}

TEST_F(SettingsDialogTest, ThePopUpOpensTheChosenDialog) {
  const Point start{200, 300};
  // Where the pop-up will show its items: item 1 at the mouse.
  MenuHandle probe = GetMenu(kSettingsMenuResource);
  ASSERT_NE(probe, nullptr);
  (*probe)->menuProc(kMenuSizeMsg, probe, nullptr, Point{0, 0}, nullptr);
  Rect r{0, 0, 0, 0};
  SInt16 first = 1;
  (*probe)->menuProc(kMenuPopUpMsg, probe, &r, start, &first);
  const MenuItemRecord* sound = orva_item_numero(probe, 3);
  // The middle of the third item's height, taken from the rectangles the menu procedure has just
  // laid out, so the test does not depend on the height of an item.
  const Point p3{SInt16(r.top + (sound->itemRect.top + sound->itemRect.bottom) / 2), SInt16(r.left + 20)};
  DisposeMenu(probe);
  // Drag to "Son", release, then the Return key code (OK) in the sound dialog.
  menu_test::EventScript script;
  script.mouse = start;
  script.Move(start.h, start.v).Move(p3.h, p3.v).Up(p3.h, p3.v).Key(13);
  // Puts the key code in the second byte of the message, above the character code 13 in the lowest
  // byte.
  script.steps.back().message |= 0x24 << 8;
  menu_test::InstallScript(&script);
  orva_menu_reglages();
  // Each scripted step was used and none was asked for beyond the end, so the menu and the dialog
  // took exactly the events meant for them.
  EXPECT_EQ(script.next, script.steps.size());
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(GetMenuHandle(kSettingsMenuId), nullptr);  // the pop-up left the menu list
  EXPECT_EQ(WindowList, nullptr);
  EXPECT_EQ(Value("Audio", "Volume"), "1");  // the sound dialog's OK wrote the volume
  EXPECT_TRUE(RecordedSystemErrors().empty());
}

TEST_F(SettingsDialogTest, ACtrlClickOpensNoMenu) {
  // Returns false, as with no event waiting, yet still fills in the modifiers; those are what the
  // menu code looks at before it fetches the menu.
  TheToolboxEventHooks().eventAvail = [](SInt16, EventRecord* e) {
    *e = EventRecord{};
    e->modifiers = cmdKey | activeFlag;
    return false;
  };
  orva_menu_reglages();
  EXPECT_EQ(WindowList, nullptr);
}

TEST_F(SettingsDialogTest, TheShellReachesTheDialogManagerThroughItsHooks) {
  InstallDialogManagerHooks();
  InstallSettingsMenuHook();
  ShellUiHooks& h = TheShellUiHooks();
  EXPECT_EQ(DialogSysBeep, &SysBeep);
  EXPECT_EQ(h.settingsMenu, &orva_menu_reglages);
  // The signature screen's calls.
  void* d = h.getNewDialog(-9996);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(h.dialogPort(d), static_cast<GrafPort*>(d));
  h.sizeWindow(d, 200, 120);
  EXPECT_EQ(static_cast<GrafPort*>(d)->portRect.right - static_cast<GrafPort*>(d)->portRect.left, 200);
  h.drawDialog(d);
  h.emptyUpdateRegion(d);
  EXPECT_TRUE(EmptyRgn(Peek(static_cast<WindowPtr>(d))->updateRgn));
  h.disposeDialog(d);
  // No template has the id 1, so the hook must hand back null rather than an empty window.
  EXPECT_EQ(h.getNewDialog(1), nullptr);
  EXPECT_EQ(WindowList, nullptr);
  // The hooks are global, so they are cleared for the tests that follow.
  TheShellUiHooks() = ShellUiHooks{};
  DialogSysBeep = nullptr;
}

}  // namespace
}  // namespace dialog_test
