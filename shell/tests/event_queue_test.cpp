/*
 * Checks the order, selection and contents of the events the shell hands to an application. Host
 * callbacks and PostEvent feed the queue, GetNextEvent takes from it and EventAvail only looks.
 * Pending activations are kept apart from the queue and come out before it, while keys and updates
 * of accessory dialogs are passed on to hooks instead of being returned. The last tests give
 * SystemClick a ready-made event and count the hooks it calls. Queue, button state and hooks
 * outlive a single call, so the fixture resets them for each test.
 */
#include <gtest/gtest.h>

#include "memory_resources/resource_manager.h"
#include "shell/character_tables.h"
#include "shell/events.h"
#include "shell/host_callbacks.h"
#include "shell/tests/fake_host.h"
#include "shell/ui_hooks.h"

namespace {

class EventQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::Install();
    ResetEventState();
    TheShellUiHooks() = ShellUiHooks{};
  }
  void TearDown() override {
    TheShellUiHooks() = ShellUiHooks{};
    InstallHost(nullptr);
  }
};

// Only their addresses matter: they stand for windows in the event messages.
int gWindowA, gWindowB;

TEST_F(EventQueueTest, TwentyOneClicksLoseTheFirstAndKeepTheRestInOrder) {
  // The queue holds 20 events. The 21st post still returns noErr but pushes out the oldest,
  // message 100, which leaves 101 to 120.
  for (int i = 0; i < 21; ++i) ASSERT_EQ(PostEvent(mouseDown, 100 + i), noErr);
  EventRecord e;
  for (int i = 1; i < 21; ++i) {
    ASSERT_TRUE(GetNextEvent(everyEvent, &e));
    EXPECT_EQ(e.what, mouseDown);
    EXPECT_EQ(e.message, 100 + i);
  }
  EXPECT_FALSE(GetNextEvent(everyEvent, &e));
  // A call that finds nothing still fills in the record, as a null event.
  EXPECT_EQ(e.what, nullEvent);
}

TEST_F(EventQueueTest, PendingDeactivateThenActivateComeBeforeQueuedEvents) {
  PostEvent(keyDown, 'x');
  // Set in the opposite order to the delivery, to show that the deactivation goes first whichever
  // was set first.
  SetPendingActivate(&gWindowA);
  SetPendingDeactivate(&gWindowB);
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, activateEvt);
  EXPECT_EQ(e.message, reinterpret_cast<std::intptr_t>(&gWindowB));
  // Both changes arrive as activateEvt; activeFlag alone tells activation from deactivation.
  EXPECT_EQ(e.modifiers & activeFlag, 0);
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, activateEvt);
  EXPECT_EQ(e.message, reinterpret_cast<std::intptr_t>(&gWindowA));
  EXPECT_NE(e.modifiers & activeFlag, 0);
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, keyDown);
  EXPECT_EQ(e.message, 'x');
}

TEST_F(EventQueueTest, EventAvailLeavesEventsAndPendingActivationsWhereGetNextEventTakesThem) {
  SetPendingActivate(&gWindowA);
  PostEvent(mouseDown, 0);
  EventRecord e;
  // Compared as a difference: looking pumps no message, while one GetNextEvent pumps exactly once.
  int pumpsBefore = fake::S().pumps;
  EXPECT_TRUE(EventAvail(everyEvent, &e));
  EXPECT_TRUE(EventAvail(everyEvent, &e));
  EXPECT_EQ(e.what, activateEvt);
  EXPECT_EQ(PendingActivate(), &gWindowA);
  EXPECT_EQ(fake::S().pumps, pumpsBefore);  // no message pumped

  EXPECT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(fake::S().pumps, pumpsBefore + 1);
  EXPECT_EQ(PendingActivate(), nullptr);
  EXPECT_TRUE(EventAvail(mDownMask, &e));
  EXPECT_EQ(e.what, mouseDown);
  EXPECT_TRUE(GetNextEvent(mDownMask, &e));
  EXPECT_FALSE(EventAvail(everyEvent, &e));
}

TEST_F(EventQueueTest, MaskSelectsEventsAndLeavesOthersQueued) {
  PostEvent(mouseDown, 1);
  PostEvent(keyDown, 'a');
  EventRecord e;
  // The key event is taken from behind the older click, which stays in place for the next call.
  ASSERT_TRUE(GetNextEvent(keyDownMask, &e));
  EXPECT_EQ(e.what, keyDown);
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, mouseDown);
  // Without activMask pending activations are not handed out.
  SetPendingActivate(&gWindowA);
  EXPECT_FALSE(GetNextEvent(mDownMask | keyDownMask, &e));
  EXPECT_EQ(PendingActivate(), &gWindowA);
}

TEST_F(EventQueueTest, KeyUpAndUnknownCodesAreNotQueued) {
  EXPECT_EQ(PostEvent(keyUp, 0), evtNotEnb);
  // 16 is no known event code even after masking, whereas 0x80 | mouseDown below masks down to
  // mouseDown and is queued.
  EXPECT_EQ(PostEvent(16, 0), evtNotEnb);
  EXPECT_EQ(PostEvent(0x80 | mouseDown, 0), noErr);  // only the low 7 bits count
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, mouseDown);
  EXPECT_FALSE(GetNextEvent(everyEvent, &e));
}

TEST_F(EventQueueTest, FlushEventsStopsAtTheFirstEventOfTheStopMask) {
  PostEvent(mouseDown, 1);
  PostEvent(keyDown, 2);
  PostEvent(mouseDown, 3);
  // The walk removes message 1, meets the key event of the stop mask and ends there. Message 3
  // survives although it matches the first mask.
  FlushEvents(mDownMask, keyDownMask);
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.message, 2);
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.message, 3);
  // Freed elements are reused: the queue still holds 20.
  for (int i = 0; i < 20; ++i) PostEvent(mouseUp, i);
  int n = 0;
  while (GetNextEvent(everyEvent, &e)) ++n;
  // Fewer than 20 would mean that elements freed by flushing or reading had not returned to the
  // free ones.
  EXPECT_EQ(n, 20);
}

TEST_F(EventQueueTest, EventsCarryTimeModifiersAndTheScrolledGlobalPosition) {
  // Event times are in ticks, 60 to the second, so 1000 ms reads as 60.
  fake::S().ms = 1000;
  fake::S().modifiers = 1 | 2 | 4;
  // The offsets are added to the host position: 30 + 5 = 35 and 40 + 7 = 47. The release at 10
  // lies above the menu bar bottom of 20, so its vertical position stays 10.
  ShellSetScrollOffsets(5, 7);
  TheShellUiHooks().menuBarBottom = [] { return SInt16(20); };
  ShellMouseButton(kShellLeftButton, true, 30, 40);
  ShellMouseButton(kShellLeftButton, false, 30, 10);  // in the menu bar band: no vertical scroll
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, mouseDown);
  EXPECT_EQ(e.when, 60);
  EXPECT_EQ(e.where.h, 35);
  EXPECT_EQ(e.where.v, 47);
  // In these records btnState is set while the button is down and clear in the release.
  EXPECT_EQ(e.modifiers, activeFlag | btnState | cmdKey | shiftKey | optionKey);
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, mouseUp);
  EXPECT_EQ(e.where.v, 10);
  EXPECT_EQ(e.modifiers & btnState, 0);
}

TEST_F(EventQueueTest, CtrlLetterArrivesAsTheCapitalWithCmdKey) {
  // Stays 1 for the whole test, so what changes between the two characters is the flag set by
  // ShellKeyDown and cleared by ShellKeyUp. With the flag, 1 becomes 'A' (1 + 64); without it, 1
  // arrives unchanged.
  fake::S().modifiers = 1;
  ShellKeyDown(vk::Control);  // posts nothing, sets the Ctrl flag
  ShellCharacter(1);          // Windows gives Ctrl+A as 1
  ShellKeyUp(vk::Control);
  ShellCharacter(1);
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, keyDown);
  EXPECT_EQ(e.message, 'A');
  EXPECT_NE(e.modifiers & cmdKey, 0);
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.message, 1);
  EXPECT_FALSE(GetNextEvent(everyEvent, &e));
}

TEST_F(EventQueueTest, NavigationKeysComeFromKeyDownAndPrintablesFromCharacters) {
  ShellKeyDown(vk::Left);
  // Posting here as well would deliver each typed letter twice, once for the key and once for its
  // character.
  ShellKeyDown('A');  // a letter key: only its character posts
  ShellKeyDown(vk::F1);
  ShellCharacter(0xE9);  // é in 1252
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.message, 28);
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.message, 16);
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.message, 0x8E);  // é in the Macintosh set
  EXPECT_FALSE(GetNextEvent(everyEvent, &e));
}

TEST_F(EventQueueTest, MovingWithTheButtonHeldYieldsMouseDown) {
  // A move also reports the button, so a press or release the shell has not yet seen is made up
  // from the change. The second move repeats the same state and adds no event.
  ShellMouseMoved(10, 10, 1);
  ShellMouseMoved(11, 10, 1);  // no change, nothing posted
  ShellMouseMoved(12, 10, 0);
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, mouseDown);
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, mouseUp);
  EXPECT_FALSE(GetNextEvent(everyEvent, &e));
}

TEST_F(EventQueueTest, MenuShortcutClicksTheTitleAndRestoresTheMouse) {
  TheShellUiHooks().menuTitleRect = [](std::uint8_t c, Rect* r) {
    // The hook gets the capital although the shortcut below is given as 'f'. For 'q' it returns
    // false, and then no click is posted.
    if (c != 'F') return false;
    *r = Rect{0, 10, 19, 41};
    return true;
  };
  ShellMouseMoved(300, 200, 0);
  ShellMenuShortcut('f');
  ShellMenuShortcut('q');
  EventRecord e;
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, mouseDown);
  // The click goes to the middle of the title, in whole numbers: (10 + 41) / 2 = 25 and (0 + 19) /
  // 2 = 9.
  EXPECT_EQ(e.where.h, 25);
  EXPECT_EQ(e.where.v, 9);
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.what, mouseUp);
  EXPECT_FALSE(GetNextEvent(everyEvent, &e));
  // The posted events keep the title's position, while the current mouse position is back where it
  // was before the shortcut.
  EXPECT_EQ(orva_position_souris_globale().h, 300);
}

struct RouterLog {
  int keyEvents = 0;
  int updates = 0;
};
// At namespace scope because the hook lambdas capture nothing and can reach only variables of
// static lifetime.
RouterLog gRouter;
int gAccessory;

TEST_F(EventQueueTest, AccessoryDialogsTakeTheirKeysUnlessCmdIsHeld) {
  gRouter = {};
  ShellUiHooks& hooks = TheShellUiHooks();
  hooks.frontWindow = []() -> void* { return &gAccessory; };
  // A reference value of -1 marks the front window as an accessory's dialog.
  hooks.windowRefCon = [](void* w) -> std::intptr_t { return w == &gAccessory ? -1 : 0; };
  hooks.dialogEvent = [](const EventRecord*, void*) { ++gRouter.keyEvents; };
  hooks.dialogUpdate = [](void*) { ++gRouter.updates; };
  PostEvent(keyDown, 'a');
  // Modifiers are recorded when an event is posted, not when it is read: 'a' carries none and 'b'
  // carries Ctrl, which counts as Cmd.
  fake::S().modifiers = 1;
  PostEvent(keyDown, 'b');
  EventRecord e;
  // One call passes 'a' to the dialog hook and goes on to return 'b'.
  ASSERT_TRUE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(e.message, 'b');  // 'a' went to the dialog, 'b' (Ctrl) to the application
  EXPECT_EQ(gRouter.keyEvents, 1);
  EXPECT_EQ(gRememberedResFile, -1);

  // Names the window until dialogUpdate has run once, as a real window stops needing an update
  // after it is drawn. The update is served inside GetNextEvent, which still returns false.
  hooks.windowNeedingUpdate = []() -> void* { return gRouter.updates == 0 ? &gAccessory : nullptr; };
  EXPECT_FALSE(GetNextEvent(everyEvent, &e));
  EXPECT_EQ(gRouter.updates, 1);
}

}  // namespace

namespace {

int gSettingsMenus = 0;
int gDragged = 0;
int gSystemWindow;

// A suite name of its own on the same fixture, so these tests get the same resets.
class SystemClickTest : public EventQueueTest {};

TEST_F(SystemClickTest, DesktopClicksChangeNothingUnlessTheRightButtonOpensTheSettingsMenu) {
  gSettingsMenus = 0;
  TheShellUiHooks().settingsMenu = [] { ++gSettingsMenus; };
  short before = CurResFile();
  // The same record serves both clicks. It does not say which button was pressed; that comes from
  // the state left by ShellMouseButton.
  EventRecord e{mouseDown, 0, 0, {5, 5}, activeFlag};
  ShellMouseButton(kShellLeftButton, true, 5, 5);
  SystemClick(&e, nullptr);
  EXPECT_EQ(gSettingsMenus, 0);
  EXPECT_EQ(CurResFile(), before);
  EXPECT_EQ(gRememberedResFile, -1);
  ShellMouseButton(kShellLeftButton, false, 5, 5);
  ShellMouseButton(kShellRightButton, true, 5, 5);
  SystemClick(&e, nullptr);
  EXPECT_EQ(gSettingsMenus, 1);
}

TEST_F(SystemClickTest, PartsOfASystemWindow) {
  gDragged = 0;
  gSettingsMenus = 0;
  ShellUiHooks& hooks = TheShellUiHooks();
  hooks.settingsMenu = [] { ++gSettingsMenus; };
  hooks.dragWindow = [](void*, Point) { ++gDragged; };
  // Static, so that the hook can read it without a capture and each assignment below picks the
  // part the next click hits.
  static SInt16 part;
  hooks.windowHit = [](void*, Point) { return part; };
  EventRecord e{mouseDown, 0, 0, {5, 5}, activeFlag};
  part = 2;
  SystemClick(&e, &gSystemWindow);
  EXPECT_EQ(gDragged, 1);
  part = 5;  // the grow box: nothing with the left button
  SystemClick(&e, &gSystemWindow);
  EXPECT_EQ(gSettingsMenus, 0);
  ShellMouseButton(kShellRightButton, true, 5, 5);
  SystemClick(&e, &gSystemWindow);
  EXPECT_EQ(gSettingsMenus, 1);
}

}  // namespace
