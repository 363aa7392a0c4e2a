/*
 * Moves a game between the live board and a file. Saving gathers the rules, the match and the
 * history into a SavedGame and replays it against liveBoard before writing. Opening reads and
 * checks the file, then only parks the game in pending and raises the flags; the board is not
 * touched there. TakeRequestedSavedGame hands the parked game over once, and ResumeSavedGame
 * rebuilds the rules, match, history, stones and board from it.
 */
#include "game/saved_game_commands.h"

#include <filesystem>
#include <fstream>

#include "game/board_drawing.h"
#include "game/commands.h"
#include "game/engine/moves.h"
#include "game/engine/options.h"
#include "game/game_flow.h"
#include "game/game_state.h"
#include "game/match.h"
#include "game/messages.h"
#include "game/move_list_window.h"
#include "game/stone_placement.h"
#include "game/stone_records.h"
#include "game/undo_history.h"
#include "memory_resources/file_services.h"
#include "memory_resources/file_writing/whole_file_write.h"
#include "memory_resources/working_directories.h"
#include "platform/host.h"
#include "toolbox_ui/standard_file/standard_file.h"

bool gameHumanFirst = true;

namespace {

constexpr Point kDialogWhere{80, 100};

// True while pending holds a game not yet taken. The contents of pending mean nothing when this is
// false.
bool pendingGame = false;
SavedGame pending;

// The stone records laid out afresh for the counts of `board`, each keeping its look.
void PlaceStonesFor(const Board& board) {
  // All records are taken off the board first, so that the loops below start from nothing and make
  // one MoveStoneRecord call per stone: a pit of 4 means four calls.
  for (StoneRecord& s : stones) s.location = kStoneNowhere;
  Board placed{};
  for (std::int16_t pit = 0; pit < kPitCount; ++pit)
    for (int k = 0; k < board[std::size_t(pit)]; ++k) MoveStoneRecord(placed, pit, 0);
  for (int side = 0; side < 2; ++side)
    for (int k = 0; k < board[std::size_t(StoreIndex(side))]; ++k) MoveStoneRecord(placed, StoneStoreLocation(side), 0);
}

}  // namespace

std::string SavedGamesFolder() {
  if (!TOLKA_HOST_HAS(userFolder)) return {};
  char folder[1024];
  const std::size_t length = theHost->userFolder(HostUserFolder::Documents, folder, sizeof folder);
  // A length that does not fit the buffer counts as no folder, so a cut path is never used.
  if (length == 0 || length >= sizeof folder) return {};
  return std::string(folder, length);
}

SavedGame CurrentSavedGame() {
  SavedGame game;
  game.rules = rules != 0 ? 1 : 0;
  game.level = levelIndex;
  game.humanFirst = gameHumanFirst;
  game.inMatch = matchMode != 0;
  if (game.inMatch) {
    // Counts the games finished before the current one: if a set had 3 games, set 1 and game 2
    // would give 1 * 3 + 2 = 5.
    const int played = matchRecord.currentSet * kGamesPerSet + matchRecord.gameInSet;
    for (int g = 0; g < played && g < int(kSavedGameMaxMatchGames); ++g) {
      const MatchRow& human = matchRecord.players[0].sets[g / kGamesPerSet].games[g % kGamesPerSet];
      const MatchRow& computer = matchRecord.players[1].sets[g / kGamesPerSet].games[g % kGamesPerSet];
      // The final stores are worked out from the score. Twelve points mark the winner and the
      // bonus is the winner's surplus over 24, so a bonus of 6 gives 30 and 18. Without a winner
      // both get 24. Each pair adds up to 48, as ReadSavedGame demands.
      if (human.winPoints == 12)
        game.matchGames.emplace_back(std::int16_t(24 + human.bonus), std::int16_t(24 - human.bonus));
      else if (computer.winPoints == 12)
        game.matchGames.emplace_back(std::int16_t(24 - computer.bonus), std::int16_t(24 + computer.bonus));
      else
        game.matchGames.emplace_back(std::int16_t(24), std::int16_t(24));
    }
  }
  // Plies from the cursor on have been undone and are left out, so the saved moves lead to the
  // board as it stands.
  const std::size_t end = std::min(gameHistory.cursor, gameHistory.plies.size());
  for (std::size_t i = 0; i < end; ++i) game.plies.push_back(gameHistory.plies[i].pit);
  return game;
}

// A game of two players is not saved: the file records a game against the computer.
bool SaveAvailable() {
  // The abortGame test also closes saving once RequestSavedGame has asked for another game to take
  // over.
  return gameRequested && awaitingHumanMove && !abortGame && !twoPlayerGame && sideToPlay == 0 && mainWindow != nullptr;
}

std::string SaveGameTo(const std::string& path) {
  const SavedGame game = CurrentSavedGame();
  Board reached{};
  // Nothing is written unless the history leads exactly to the live board; ReadSavedGame replays
  // the same plies and would refuse a file that did not.
  if (!ReplayPlies(game.rules, game.humanFirst, game.plies, &reached) || reached != liveBoard)
    return "the game on the board cannot be replayed";
  return WriteWholeFile(path, WriteSavedGame(game, reached));
}

bool SaveGameCommand() {
  if (!SaveAvailable()) return false;
  SInt16 here = 0;
  // The current folder is remembered here and put back right after the dialog, before the cancel
  // test, so a cancelled save leaves it unchanged too.
  GetVol(nullptr, &here);
  const std::string folder = SavedGamesFolder();
  if (!folder.empty()) orva_change_repertoire(folder);
  SFReply reply{};
  SFPutFile(kDialogWhere, GetGameString(kMsgSavePrompt), english ? "game.tlk" : "partie.tlk", nullptr, &reply);
  const std::string directory = reply.good ? orva_chemin_numero(reply.vRefNum) : std::string();
  SetVol(nullptr, here);
  if (!reply.good) return false;
  const std::string path = (std::filesystem::path(directory) / reply.fName).string();
  const std::string failure = SaveGameTo(path);
  if (!failure.empty()) {
    std::string text = GetGameString(kMsgSaveFailed);
    text += " " + failure;
    TheGameUiServices().alertText(text.c_str());
    return false;
  }
  return true;
}

SavedGameError LoadSavedGameFile(const std::string& path, SavedGame* game, bool* unreadable) {
  *unreadable = false;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *unreadable = true;
    return SavedGameError::kDamaged;
  }
  // One byte more than the limit is asked for. A longer file then fills the buffer and
  // ReadSavedGame refuses it by its size, without the rest being read.
  std::string text(kSavedGameMaxBytes + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  // A file shorter than the buffer sets the stream's end and fail bits, which is the normal case
  // here; only the bad bit means a read error.
  if (in.bad()) {
    *unreadable = true;
    return SavedGameError::kDamaged;
  }
  text.resize(std::size_t(in.gcount()));
  Board reached{};
  return ReadSavedGame(text, game, &reached);
}

const char* SavedGameErrorText(SavedGameError error, bool unreadable) {
  // Tested before the code, because an unreadable file also comes back as kDamaged and would get
  // the wrong text.
  if (unreadable) return GetGameString(kMsgOpenUnreadable);
  switch (error) {
    case SavedGameError::kNotASavedGame:
      return GetGameString(kMsgOpenNotSaved);
    case SavedGameError::kWrongVersion:
      return GetGameString(kMsgOpenWrongVersion);
    case SavedGameError::kIllegalMove:
      return GetGameString(kMsgOpenIllegal);
    case SavedGameError::kCountsWrong:
      return GetGameString(kMsgOpenCounts);
    case SavedGameError::kGameOver:
      return GetGameString(kMsgOpenOver);
    case SavedGameError::kDamaged:
    case SavedGameError::kNone:
      break;
  }
  return GetGameString(kMsgOpenDamaged);
}

void OpenGameCommand() {
  SInt16 here = 0;
  GetVol(nullptr, &here);
  const std::string folder = SavedGamesFolder();
  if (!folder.empty()) orva_change_repertoire(folder);
  SFReply reply{};
  // A type count of -1 lists files of every type, so the content checks decide what is a saved
  // game.
  SFGetFile(kDialogWhere, GetGameString(kMsgOpenPrompt), nullptr, -1, nullptr, nullptr, &reply);
  const std::string directory = reply.good ? orva_chemin_numero(reply.vRefNum) : std::string();
  SetVol(nullptr, here);
  if (!reply.good) return;
  SavedGame game;
  bool unreadable = false;
  const SavedGameError error =
      LoadSavedGameFile((std::filesystem::path(directory) / reply.fName).string(), &game, &unreadable);
  if (error != SavedGameError::kNone) {
    const std::string text = SavedGameErrorText(error, unreadable);
    TheGameUiServices().alertText(text.c_str());
    return;
  }
  // Asked only once the file has passed its checks. Answer 2 keeps the game in progress and drops
  // the one just read.
  if (gameRequested && TheGameUiServices().alert(InLanguage(kAbandonGameAlert)) == 2) return;
  RequestSavedGame(game);
}

void RequestSavedGame(const SavedGame& game) {
  // A second request before the first is taken replaces it. The game is copied, so the caller's
  // own may go away.
  pending = game;
  pendingGame = true;
  abortGame = 1;
  gameRequested = 1;
}

bool TakeRequestedSavedGame(SavedGame* game) {
  if (!pendingGame) return false;
  // Lowered on taking, so the same game is not resumed twice; the next call returns false until a
  // new request.
  pendingGame = false;
  *game = pending;
  return true;
}

// Expects a game that ReadSavedGame has accepted: the results of the replay and of PlayMove are
// not looked at here.
bool ResumeSavedGame(const SavedGame& game) {
  rules = game.rules;
  levelIndex = game.level;
  matchMode = game.inMatch ? 1 : 0;
  // The match is reset before the earlier games are scored again in order; the other way round,
  // their points would be lost.
  ResetMatch();
  for (const auto& [human, computer] : game.matchGames) ScoreMatchGame(matchRecord, human, computer);
  gameHumanFirst = game.humanFirst;
  UpdateMenus();
  ClearUndoHistory(gameHistory);
  // From the opening board; each ply lays the stone records out again for its counts.
  ReplayPlies(game.rules, game.humanFirst, {}, &liveBoard);
  PlaceStonesFor(liveBoard);
  for (std::size_t i = 0; i < game.plies.size(); ++i) {
    const std::int16_t side = SideToMove(game.humanFirst, i);
    // The board and stones before the ply are captured here, ahead of PlayMove. The after board
    // starts as a copy of the same position.
    Ply ply{side, game.plies[i], liveBoard, liveBoard, CurrentStones(), {}};
    // A pass plays nothing but is still recorded, since SideToMove derives the side from the ply's
    // index.
    if (ply.pit >= 0) PlayMove(side, liveBoard, ply.pit, false);
    PlaceStonesFor(liveBoard);
    ply.after = liveBoard;
    ply.stonesAfter = CurrentStones();
    RecordPly(gameHistory, ply);
  }
  RedrawBoard();
  RefreshMoveList();
  UpdateTitle();
  return SideToMove(game.humanFirst, game.plies.size()) == 0;
}
