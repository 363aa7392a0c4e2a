// The menus and commands with the real TOLKA.RSR menus: check marks and enabled items, levels,
// options, rules, matches, quitting, and the keyboard equivalents; the alerts are answered by a
// script instead of the player.
#include <deque>
#include <string>
#include <vector>

#include "game/commands.h"
#include "game/engine/search.h"
#include "game/game_flow.h"
#include "game/match.h"
#include "game/messages.h"
#include "game/tests/board_test_support.h"
#include "memory_resources/memory_manager.h"
#include "toolbox_ui/dialogs/dialog_manager.h"
#include "toolbox_ui/windows/window_record.h"

namespace board_test {
namespace {

// The script for one test: answers feeds the alert service from the front, and the other fields
// record in order what the commands asked of the services.
struct Script {
  std::deque<std::int16_t> answers;  // next alert answers; 1 when empty
  std::vector<int> alerts;
  std::vector<int> exits;
  int scoreSheets = 0;
};
// The service lambdas capture nothing and reach the running test's Script through this pointer.
// SetUp points it at the fixture's member and TearDown clears it, so it never outlives that
// member.
Script* script = nullptr;

// Packs a menu choice into one long, menu id in the high word and item number in the low: menu
// 129, item 3 gives 0x00810003. The item must not be negative, since its sign bits would overwrite
// the menu id.
std::int32_t Command(std::int16_t menu, std::int16_t item) { return (std::int32_t(menu) << 16) | item; }

class CommandsTest : public BoardTest {
 protected:
  Script s;
  void SetUp() override {
    BoardTest::SetUp();
    // Without the files no services are installed and script stays null. Tests that use either
    // begin with REQUIRE_GAME_FILES, which ends them there; the draw and end-of-game count tests
    // need neither.
    if (!haveFiles) return;
    // The managers are set up once per process, as BoardTest does with the screen; the menu bar is
    // loaded afresh for each test.
    static bool menusReady = false;
    if (!menusReady) {
      InitMenus();
      InitDialogs(nullptr);
      menusReady = true;
    }
    LoadBar(128);
    script = &s;
    GameUiServices& ui = TheGameUiServices();
    ui.alert = [](std::int16_t id) -> std::int16_t {
      // The id is recorded before the answer is chosen, so alerts also lists the questions that
      // got the default answer 1.
      script->alerts.push_back(id);
      if (script->answers.empty()) return 1;
      const std::int16_t a = script->answers.front();
      script->answers.pop_front();
      return a;
    };
    // Unlike a real exit this returns, so a test can go on after Quit and count the exit codes.
    ui.exitProgram = [](int code) { script->exits.push_back(code); };
    ui.showScoreSheet = [] { ++script->scoreSheets; };
    english = 0;
    // These are globals that keep their values from one test to the next, so each test starts from
    // no game, no match and no pending abort.
    gameRequested = matchMode = abortGame = awaitingHumanMove = 0;
    levelIndex = 0;
    ResetMatch();
  }
  void TearDown() override {
    ResetGameUiServices();
    script = nullptr;
    BoardTest::TearDown();
  }
  // Must stay void: ASSERT_NE leaves the function with a plain return. A failure there ends only
  // this helper, not the test that called it.
  static void LoadBar(std::int16_t id) {
    Handle bar = GetNewMBar(id);
    ASSERT_NE(bar, nullptr);
    SetMenuBar(bar);
    DisposHandle(bar);
  }
  // Only the check mark counts; an item with another mark, or with none, reads as unchecked.
  static bool Checked(std::int16_t menu, std::int16_t item) {
    SInt16 mark = 0;
    GetItemMark(GetMHandle(menu), item, &mark);
    return mark == checkMark;
  }
  static bool Enabled(std::int16_t menu, std::int16_t item) { return orva_item_actif(GetMHandle(menu), item); }
};

TEST_F(CommandsTest, MenuStateDuringAndAfterAMatch) {
  REQUIRE_GAME_FILES();
  // SetUp wrote the state variables directly, so the menus have to be brought into line with them
  // before the first look.
  UpdateMenus();
  EXPECT_TRUE(Enabled(kGameMenu, kItemNewGame));
  EXPECT_TRUE(Enabled(kGameMenu, kItemNewMatch));
  EXPECT_FALSE(Enabled(kGameMenu, kItemStopMatch));
  // Stop the match outside a match does nothing.
  DoMenuCommand(Command(kGameMenu, kItemStopMatch));
  EXPECT_TRUE(s.alerts.empty());
  EXPECT_EQ(abortGame, 0);

  matchRecord.currentSet = 2;  // left from an older match: New match clears it
  DoMenuCommand(Command(kGameMenu, kItemNewMatch));
  EXPECT_TRUE(s.alerts.empty()) << "no game was requested, so nothing is asked";
  EXPECT_EQ(matchMode, 1);
  EXPECT_EQ(gameRequested, 1);
  EXPECT_EQ(abortGame, 1);
  EXPECT_EQ(matchRecord.currentSet, 0);
  // No UpdateMenus call comes between the command and these checks: DoMenuCommand itself has to
  // refresh the menus.
  EXPECT_FALSE(Enabled(kGameMenu, kItemNewGame));
  EXPECT_FALSE(Enabled(kGameMenu, kItemNewMatch));
  EXPECT_TRUE(Enabled(kGameMenu, kItemStopMatch));

  // Stop the match, answered no, then yes: the record stays for the score sheet.
  abortGame = 0;
  // A value to recognise: it must survive both answers, whereas New match cleared currentSet
  // above.
  matchRecord.gameInSet = 1;
  // 2 refuses and 1 accepts. The first command must therefore leave matchMode at 1 and abortGame
  // at 0, and the second ends the match.
  s.answers = {2, 1};
  DoMenuCommand(Command(kGameMenu, kItemStopMatch));
  EXPECT_EQ(matchMode, 1);
  EXPECT_EQ(abortGame, 0);
  DoMenuCommand(Command(kGameMenu, kItemStopMatch));
  EXPECT_EQ(s.alerts, (std::vector<int>{kStopMatchAlert, kStopMatchAlert}));
  EXPECT_EQ(matchMode, 0);
  EXPECT_EQ(gameRequested, 0);
  EXPECT_EQ(abortGame, 1);
  EXPECT_EQ(matchRecord.gameInSet, 1);
  EXPECT_TRUE(Enabled(kGameMenu, kItemNewGame));
  EXPECT_FALSE(Enabled(kGameMenu, kItemStopMatch));
  DoMenuCommand(Command(kGameMenu, kItemScoreSheet));
  EXPECT_EQ(s.scoreSheets, 1);
}

TEST_F(CommandsTest, NewGameAsksOnlyWhileAGameIsRequested) {
  REQUIRE_GAME_FILES();
  DoMenuCommand(Command(kGameMenu, kItemNewGame));
  EXPECT_TRUE(s.alerts.empty());
  EXPECT_EQ(gameRequested, 1);
  // Cleared by hand, as the first New game may have set it; otherwise the refused command below
  // could not be shown to leave it alone.
  abortGame = 0;
  s.answers = {2};
  DoMenuCommand(Command(kGameMenu, kItemNewGame));
  EXPECT_EQ(s.alerts, (std::vector<int>{kAbandonGameAlert}));
  EXPECT_EQ(abortGame, 0);
  english = 1;  // the English twin is asked
  // The single scripted answer is used up, so the alert gives its default 1 and the game is
  // abandoned.
  DoMenuCommand(Command(kGameMenu, kItemNewGame));
  EXPECT_EQ(s.alerts.back(), kAbandonGameAlert + 10000);
  EXPECT_EQ(abortGame, 1);
  EXPECT_EQ(matchMode, 0);
}

TEST_F(CommandsTest, RuleChoice) {
  REQUIRE_GAME_FILES();
  // With a game requested a change of rules has to ask first, which makes the silence for the
  // rules already chosen mean something.
  gameRequested = 1;
  UpdateMenus();
  EXPECT_TRUE(Checked(kGameMenu, kItemStandardRules));
  EXPECT_FALSE(Checked(kGameMenu, kItemRelayRules));
  // The rule set already chosen: nothing, not even a question.
  DoMenuCommand(Command(kGameMenu, kItemStandardRules));
  EXPECT_TRUE(s.alerts.empty());
  EXPECT_EQ(gameRequested, 1);
  s.answers = {2};
  DoMenuCommand(Command(kGameMenu, kItemRelayRules));
  EXPECT_EQ(rules, 0);
  EXPECT_EQ(gameRequested, 1);
  // The script is empty now, so this question is answered 1: the rules change, the request is
  // dropped and the running game is told to abort.
  DoMenuCommand(Command(kGameMenu, kItemRelayRules));
  EXPECT_EQ(rules, 1);
  EXPECT_EQ(gameRequested, 0);
  EXPECT_EQ(abortGame, 1);
  EXPECT_TRUE(Checked(kGameMenu, kItemRelayRules));
  EXPECT_FALSE(Checked(kGameMenu, kItemStandardRules));
}

// Items 8 to 12 of the options menu stand for levels 0 to 4. Item 8 comes last in the table
// because it alone turns the messages on: the four before it must turn or keep them off, starting
// from messagesOn = 1.
TEST_F(CommandsTest, LevelsSetTheDepthAndTheMessages) {
  REQUIRE_GAME_FILES();
  struct Case {
    std::int16_t item;
    int level, depth, messages;
  } cases[] = {{9, 1, 4, 0}, {10, 2, 8, 0}, {11, 3, 10, 0}, {12, 4, 10, 0}, {8, 0, 1, 1}};
  handOn = 0;
  messagesOn = 1;
  for (const Case& c : cases) {
    // Set again in each round, so that kForceHover afterwards can only come from this command.
    lastHoverPit = 3;
    DoMenuCommand(Command(kOptionsMenu, c.item));
    EXPECT_EQ(levelIndex, c.level);
    EXPECT_EQ(searchDepth, c.depth);
    EXPECT_EQ(messagesOn, c.messages);
    EXPECT_EQ(lastHoverPit, kForceHover);
    for (std::int16_t item = 8; item <= 12; ++item) EXPECT_EQ(Checked(kOptionsMenu, item), item == c.item) << item;
    EXPECT_EQ(Checked(kOptionsMenu, kItemMessages), c.messages == 1);
  }
  // A level from the file outside 0 to 4: the depth stays and no level is checked.
  levelIndex = 7;
  // A depth that level 7 cannot supply, so finding 4 again shows that UpdateMenus left it alone.
  searchDepth = 4;
  UpdateMenus();
  EXPECT_EQ(searchDepth, 4);
  for (std::int16_t item = 8; item <= 12; ++item) EXPECT_FALSE(Checked(kOptionsMenu, item));
}

TEST_F(CommandsTest, OptionsToggleAndShowTheirMarks) {
  REQUIRE_GAME_FILES();
  // Each flag goes from 2 to 0 to 1. Starting at 2 catches a toggle that merely flips the lowest
  // bit, which would give 3 instead of 0.
  struct Case {
    std::int16_t item;
    std::uint8_t* flag;
  } cases[] = {{kItemShowCounts, &showCounts},
               {kItemShowLanding, &showLanding},
               {kItemSound, &soundOn},
               {kItemHand, &handOn},
               {kItemMessages, &messagesOn}};
  for (const Case& c : cases) {
    *c.flag = 2;  // any non-zero value counts as on; a toggle turns it off
    DoMenuCommand(Command(kOptionsMenu, c.item));
    EXPECT_EQ(*c.flag, 0) << c.item;
    EXPECT_FALSE(Checked(kOptionsMenu, c.item));
    DoMenuCommand(Command(kOptionsMenu, c.item));
    EXPECT_EQ(*c.flag, 1) << c.item;
    EXPECT_TRUE(Checked(kOptionsMenu, c.item));
  }
  // Separators do nothing but forget the hover.
  lastHoverPit = 4;
  DoMenuCommand(Command(kOptionsMenu, 3));
  EXPECT_EQ(lastHoverPit, kForceHover);
}

TEST_F(CommandsTest, QuitAndConfirmQuit) {
  REQUIRE_GAME_FILES();
  // With no game requested there is nothing to lose, so neither this call nor the Quit after it
  // uses up an answer.
  EXPECT_TRUE(ConfirmQuit());
  EXPECT_TRUE(s.alerts.empty());
  DoMenuCommand(Command(kGameMenu, kItemQuit));
  EXPECT_EQ(s.exits, (std::vector<int>{0}));
  gameRequested = 1;
  // Used in order: ConfirmQuit gets 2, 3 and 1, then the two Quit commands get 2 and 1. Only 1
  // means yes; 3 refuses just as 2 does. A confirmed ConfirmQuit must leave gameRequested set, or
  // the Quits would not ask and three alerts would be recorded instead of five.
  s.answers = {2, 3, 1, 2, 1};
  EXPECT_FALSE(ConfirmQuit());
  EXPECT_FALSE(ConfirmQuit());
  EXPECT_TRUE(ConfirmQuit());
  DoMenuCommand(Command(kGameMenu, kItemQuit));
  EXPECT_EQ(s.exits.size(), 1u) << "answered no: the game goes on";
  DoMenuCommand(Command(kGameMenu, kItemQuit));
  EXPECT_EQ(s.exits.size(), 2u);
  EXPECT_EQ(s.alerts.size(), 5u);
  for (int id : s.alerts) EXPECT_EQ(id, kAbandonGameAlert);
}

TEST_F(CommandsTest, CommandKeysOfTheMenusInBothLanguages) {
  REQUIRE_GAME_FILES();
  EventRecord key{};
  key.what = keyDown;
  key.modifiers = cmdKey;
  key.message = 'N';
  HandleKey(key);
  EXPECT_EQ(gameRequested, 1);
  key.message = 'C';  // Niveau 3 : confirmé
  HandleKey(key);
  EXPECT_EQ(levelIndex, 2);
  EXPECT_EQ(searchDepth, 8);
  // Only the bar changes to the English one; the english flag stays 0.
  LoadBar(10128);
  // The N key above requested a game; clearing that lets New match start without a question.
  gameRequested = 0;
  key.message = 'M';
  HandleKey(key);
  EXPECT_EQ(matchMode, 1);
  key.message = 'S';
  HandleKey(key);
  EXPECT_EQ(s.scoreSheets, 1);
  LoadBar(128);
}

// Seeds whose next Random() is u: RandomRange(0, 10000) is u * 10000 / 65536.
std::int32_t SeedGiving(std::uint16_t u) {
  // Tries seeds from 1 upwards and returns the first whose successor has u in its low 16 bits. As
  // 0 is never tried, it can mean that none was found.
  for (std::int32_t seed = 1; seed < 5000000; ++seed)
    if (std::uint16_t(NextRandomSeed(seed)) == u) return seed;
  return 0;
}

TEST_F(CommandsTest, WhoStartsDrawAndItsBoundary) {
  // 32774 draws 5000 (the computer starts); 32775 draws 5001 (the human starts).
  for (auto [u, human] : {std::pair<std::uint16_t, bool>{32774, false}, {32775, true}, {0, false}, {65535, true}}) {
    const std::int32_t seed = SeedGiving(u);
    ASSERT_NE(seed, 0) << u;
    // DrawHumanFirst has to take its number from the very next draw. Before truncation 32774 gives
    // 5000.9 and 32775 gives 5001.07, so the two neighbours fall on either side of the limit.
    randSeed = seed;
    EXPECT_EQ(DrawHumanFirst(), human) << u;
  }
}

TEST_F(CommandsTest, EndOfGameCounts) {
  const EndOfGameCounts c = EndOfGameFor(30, 18, 4, 2);
  // Three counts per player, human first. The last two arguments are parts of the totals, not
  // additions to them: 30 splits into 26 and 4, and 18 into 16 and 2.
  const std::int16_t expected[6] = {26, 4, 30, 16, 2, 18};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(c.counts[i], expected[i]) << i;
  EXPECT_EQ(c.titleMessage, kMsgHumanWon);
  EXPECT_EQ(EndOfGameFor(20, 28, 0, 0).titleMessage, kMsgComputerWon);
  EXPECT_EQ(EndOfGameFor(24, 24, 1, 1).titleMessage, kMsgDraw);
}

// The score sheet's layout in both languages: a dialog that leaves the board around it, items that
// do not overlap, and a header over every column of both players' blocks.
TEST_F(CommandsTest, TheScoreSheetHasAHeaderOverEveryColumnAndLeavesTheBoardAround) {
  REQUIRE_GAME_FILES();
  struct Item {
    Rect box;
    std::string text;
  };
  for (std::int16_t offset : {0, 10000}) {
    DialogPtr sheet = GetNewDialog(std::int16_t(kScoreSheetDialog + offset), nullptr, reinterpret_cast<WindowPtr>(-1));
    ASSERT_NE(sheet, nullptr) << offset;
    const Rect port = sheet->portRect;
    EXPECT_LE(port.right - port.left, kBoardWidth - 40) << offset;
    EXPECT_LE(port.bottom - port.top, kBoardHeight - 40) << offset;
    std::vector<Item> items;
    // Dialog items are numbered from 1 and the vector from 0, so item n ends up in items[n - 1].
    for (SInt16 n = 1; n <= CountDITL(sheet); ++n) {
      SInt16 type = 0;
      Handle h = nullptr;
      Item item;
      GetDItem(sheet, n, &type, &h, &item.box);
      char text[256] = "";
      // The disable bit is masked off before the comparison, as static text may carry it. Items of
      // other kinds keep an empty text.
      if ((type & ~itemDisable) == statText) GetIText(h, text);
      item.text = text;
      items.push_back(item);
    }
    for (std::size_t a = 0; a < items.size(); ++a) {
      const Rect& r = items[a].box;
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= port.right && r.bottom <= port.bottom)
          << offset << " " << a + 1;
      for (std::size_t b = a + 1; b < items.size(); ++b) {
        const Rect& o = items[b].box;  // rectangles that only touch share no pixel
        const bool overlap = r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom;
        EXPECT_FALSE(overlap) << offset << ": items " << a + 1 << " and " << b + 1;
      }
    }
    // Over the first game's row of each block: one header per field, the same three words over
    // every set of both blocks, each exactly as wide as its column.
    std::string words[3];
    for (int base : {3, 44})
      for (int set = 0; set < 3; ++set)
        for (int field = 0; field < 3; ++field) {
          // Item numbers run on by field, with 13 from one set to the next; the - 1 turns the
          // number into an index. Block 44, set 2, field 1 is item 71, at index 70.
          const Rect cell = items[std::size_t(base + 13 * set + field - 1)].box;
          const Item* header = nullptr;
          // Used as an index, this constant points at the item after the result item, so a header
          // is only looked for among the items that follow it.
          for (std::size_t k = kScoreSheetResultItem; k < items.size(); ++k) {
            const Rect& h = items[k].box;
            // A header shares both side edges with its column and ends 0 to 4 pixels above the
            // cell.
            if (h.left == cell.left && h.right == cell.right && h.bottom <= cell.top && cell.top - h.bottom <= 4)
              header = &items[k];
          }
          ASSERT_NE(header, nullptr) << offset << ": block " << base << " set " << set << " field " << field;
          EXPECT_FALSE(header->text.empty());
          // The first block's first set supplies the three words, and the other sets are compared
          // with them. The array is new for each language.
          if (words[field].empty()) words[field] = header->text;
          EXPECT_EQ(header->text, words[field]) << offset << ": block " << base << " set " << set;
        }
    EXPECT_NE(words[0], words[1]);
    EXPECT_NE(words[1], words[2]);
    DisposDialog(sheet);
  }
}

// The templates the dialogs fill by item number, in both languages.
TEST_F(CommandsTest, DialogTemplatesHoldTheNumberedItems) {
  REQUIRE_GAME_FILES();
  // Returns the type with its disable bit, so that each check below can either mask the bit off or
  // insist on it.
  auto kind = [](DialogPtr d, SInt16 item) {
    SInt16 type = 0;
    Handle h = nullptr;
    Rect box{};
    GetDItem(d, item, &type, &h, &box);
    return type;
  };
  for (std::int16_t offset : {0, 10000}) {
    DialogPtr sheet = GetNewDialog(std::int16_t(kScoreSheetDialog + offset), nullptr, reinterpret_cast<WindowPtr>(-1));
    ASSERT_NE(sheet, nullptr) << offset;
    EXPECT_GE(CountDITL(sheet), kScoreSheetResultItem);
    EXPECT_EQ(kind(sheet, 1) & ~itemDisable, ctrlItem + btnCtrl);
    // Compared without a mask: these texts must be disabled, so that a click on them is not
    // reported as an item hit.
    for (SInt16 item = 3; item <= kScoreSheetResultItem; ++item)
      EXPECT_EQ(kind(sheet, item), statText + itemDisable) << item;
    DisposDialog(sheet);

    DialogPtr end = GetNewDialog(std::int16_t(kEndOfGameDialog + offset), nullptr, reinterpret_cast<WindowPtr>(-1));
    ASSERT_NE(end, nullptr) << offset;
    EXPECT_FALSE(reinterpret_cast<WindowPeek>(end)->visible) << "shown once its items can draw";
    for (SInt16 item = 2; item <= 8; ++item) EXPECT_EQ(kind(end, item) & ~itemDisable, userItem) << item;
    DisposDialog(end);

    DialogPtr who = GetNewDialog(std::int16_t(kWhoStartsDialog + offset), nullptr, reinterpret_cast<WindowPtr>(-1));
    ASSERT_NE(who, nullptr) << offset;
    EXPECT_EQ(kind(who, 1), ctrlItem + btnCtrl);
    EXPECT_EQ(kind(who, 2) & ~itemDisable, statText);
    for (SInt16 item : {3, 4}) {
      EXPECT_EQ(kind(who, item) & itemDisable, 0) << "a choice answers a click";
      SInt16 type = 0;
      Handle h = nullptr;
      Rect box{};
      GetDItem(who, item, &type, &h, &box);
      EXPECT_GE(box.right - box.left, 36);
      EXPECT_GE(box.bottom - box.top, 48);
    }
    DisposDialog(who);
  }
}

}  // namespace
}  // namespace board_test
