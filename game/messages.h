// The game's numbered messages (string list 100, or 10100 in English) and its one error display,
// the message alert 1001 (11001).
#pragma once

#include <cstddef>
#include <cstdint>

// Message numbers, as the string list holds them.
enum GameMessage : std::int16_t {
  kMsgComputerThinks = 1,
  kMsgHintThinks = 2,
  kMsgHoverHumanPit = 5,
  kMsgHoverReaches = 6,
  kMsgHoverNoPitReaches = 7,
  kMsgHoverShort = 8,
  kMsgHoverComputerPit = 9,
  kMsgHoverOffPits = 10,
  kMsgComputerPlaysOne = 11,
  kMsgComputerPlaysMany = 12,
  kMsgHumanFirst = 13,
  kMsgComputerFirst = 14,
  kMsgMoveAccepted = 15,
  kMsgHoverNoGame = 16,
  kMsgComputerWon = 17,
  kMsgHumanWon = 18,
  kMsgDraw = 19,
  kMsgTitleIdle = 20,
  kMsgTitleGame = 21,
  kMsgTitleMatch = 22,
  kMsgRelayRefused = 23,  // a click on a pit the relay rules refuse (fewer than 2 stones)
  kMsgHoverEmpty = 24,    // hover help: the human's pit is empty
  kMsgCreditLine = 25,    // the line under the board
  kMsgEmptyPit = 27,
  kMsgIllegalPit = 28,
  kMsgNotYourPit = 29,
  kMsgComputerPasses = 30,
  kMsgHoverReachesLap = 31,
  kMsgMoveUndone = 32,
  kMsgMoveRedone = 33,
  kMsgSavePrompt = 34,  // the save dialog's prompt
  kMsgOpenPrompt = 35,  // the open dialog's title and filters ("title|description|pattern|...")
  kMsgSaveFailed = 36,  // followed by the reason
  kMsgOpenUnreadable = 37,
  kMsgOpenNotSaved = 38,
  kMsgOpenWrongVersion = 39,
  kMsgOpenDamaged = 40,
  kMsgOpenIllegal = 41,
  kMsgOpenCounts = 42,
  kMsgOpenOver = 43,
  kMsgGameOpened = 44,
  kMsgStatisticsMatches = 45,
  kMsgStatisticsCapture = 46,
  kMsgNotYourPitTop = 47,  // two players: player 2 clicked outside the top row
  kMsgPlayer1Won = 48,
  kMsgPlayer2Won = 49,
  kMsgHoverPlayer2Pit = 50,
  kMsgHoverPlayer1Pit = 51,
  kMsgTitleTwoPlayers = 52,
  kMsgPlayer1Turn = 53,
  kMsgPlayer2Turn = 54,
  kMsgListTitle = 55,  // the move list: its window title and the texts of its rows
  kMsgListYou = 56,
  kMsgListComputer = 57,
  kMsgListPlayer1 = 58,
  kMsgListPlayer2 = 59,
  kMsgListPit = 60,
  kMsgListPitOne = 61,
  kMsgListCaptures = 62,
  kMsgListPass = 63,
  kMsgEndgameTitle = 64,  // the window of the endgame tables' first build
  kMsgEndgamePreparing = 65,
  kMsgEndgamePlayOn = 66,
  kMsgEndgamePercent = 67,
  kMsgEndgameCancel = 68,
};

// Resources of the French texts; the English twin of n is n + 10000.
constexpr std::int16_t kMessageList = 100;
constexpr std::int16_t kEnglishOffset = 10000;
constexpr std::int16_t kMessageAlert = 1001;

// The fixed error texts of the program (Macintosh character set, French whatever the language).
constexpr const char* kMissingFilesText = "Des fichiers essentiels sont absents. Reinstallez le logiciel.";
constexpr const char* kBadResourceFileText = "Mauvais fichier ressource";
constexpr const char* kCannotPlayText = "Impossible de jouer cette case";

// The resource number of a French template in the chosen language.
std::int16_t InLanguage(std::int16_t frenchId);

// Message k: GetIndString into one program-wide 256-byte buffer, returned; the next call
// overwrites it. Empty when the list or the string is missing.
const char* GetGameString(std::int16_t k);

// Message k with up to two numbers, into out (always terminated). Only "%d" takes a number, in
// order, and "%%" gives "%"; anything else in the text, a conversion past the numbers given
// included, is copied as it stands, so a damaged string list can never read a missing argument.
void FormatGameText(char* out, std::size_t size, const char* format, int count = 0, long a = 0, long b = 0);

// Message k formatted as FormatGameText does, straight into the message box.
void ShowGameMessage(std::int16_t k, int count = 0, long a = 0, long b = 0);

// The message alert: the formatted text (at most 511 bytes) through ParamText ^0, alert 1001
// (11001) with no filter. Nothing is shown without memory for the text.
void AlertMessage(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Points the board display's alert and strings at the two above.
void InstallGameMessages();
