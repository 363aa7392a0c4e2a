/*
 * Turns a game into lines of text and back, and believes a text only if its moves can be played
 * again. Writing is plain concatenation in a fixed line order. Reading walks the same order
 * through a cursor over the text, fills a local game, then replays its plies from the opening
 * board and compares the result with the board line. The caller's outputs are assigned after the
 * last check. Writer and reader depend on each other line by line, so a change to one needs the
 * same change in the other.
 */
#include "game/saved_game.h"

#include <charconv>

#include "game/engine/game_over.h"
#include "game/engine/levels.h"
#include "game/engine/moves.h"

namespace {

constexpr std::string_view kHeader = "Tolka saved game";

// The value-initialised board leaves both stores at zero, so the loop fills the pits alone: 12
// pits of 4 make the 48 stones.
Board OpeningBoard() {
  Board board{};
  for (int pit = 0; pit < kPitCount; ++pit) board[std::size_t(pit)] = 4;
  return board;
}

// Any rules value but zero means relay. The result tells whether the move was accepted; callers
// pass a copy of their board, so a refused move cannot disturb the position they hold.
bool PlayUnder(std::int16_t rules, std::int16_t side, Board& board, std::int16_t pit) {
  return rules != 0 ? PlayRelayMove(side, board, pit, false) : PlayStandardMove(side, board, pit, false);
}

// Tries the side's six pits until one is accepted. Each try gets a fresh copy, otherwise a later
// pit would be judged on a board altered by an earlier one.
bool HasMove(std::int16_t rules, std::int16_t side, const Board& board) {
  for (std::int16_t pit = 0; pit < 6; ++pit) {
    Board copy = board;
    if (PlayUnder(rules, side, copy, pit)) return true;
  }
  return false;
}

// Works on a copy so that the caller's board stays as it is; the winner and the remaining counts
// are thrown away.
bool IsOver(const Board& board) {
  Board copy = board;
  std::uint8_t winner = kNoWinner;
  std::int16_t rest0 = 0, rest1 = 0;
  return CheckGameOver(copy, winner, rest0, rest1);
}

// The text split into lines, the last one's missing end tolerated.
class Lines {
 public:
  explicit Lines(std::string_view text) : rest_(text) {}
  bool Next(std::string_view* line) {
    if (rest_.empty()) return false;
    const std::size_t end = rest_.find('\n');
    *line = rest_.substr(0, end);
    // A text ending in a newline gives no extra empty line: "a\n" yields "a" alone, while "a\n\n"
    // yields "a" and then an empty line.
    rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
    if (!line->empty() && line->back() == '\r') line->remove_suffix(1);
    return true;
  }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// The words of a line, separated by single spaces.
std::vector<std::string_view> Words(std::string_view line) {
  // Two spaces in a row produce an empty word, so "4  2" gives three words and fails the caller's
  // count. One space at the end of a line adds nothing, and an empty line gives no words.
  std::vector<std::string_view> words;
  while (!line.empty()) {
    const std::size_t space = line.find(' ');
    words.push_back(line.substr(0, space));
    if (space == std::string_view::npos) break;
    line.remove_prefix(space + 1);
  }
  return words;
}

// A decimal number from lo to hi, digits only.
bool Number(std::string_view word, long lo, long hi, long* out) {
  // Six digits fit a long with room to spare. Leading zeros are accepted, so "007" reads as 7.
  if (word.empty() || word.size() > 6) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  long value = 0;
  const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
  if (result.ec != std::errc{} || result.ptr != word.data() + word.size() || value < lo || value > hi) return false;
  *out = value;
  return true;
}

// A line of the form "<key> <word>..." with exactly `count` words after the key.
bool Field(Lines& lines, std::string_view key, std::vector<std::string_view>* words) {
  std::string_view line;
  // The line is consumed even when its key turns out wrong. There is no way back, so a caller has
  // to give up at the first false.
  if (!lines.Next(&line)) return false;
  *words = Words(line);
  if (words->empty() || (*words)[0] != key) return false;
  words->erase(words->begin());
  return true;
}

}  // namespace

std::int16_t SideToMove(bool humanFirst, std::size_t plyCount) {
  // Side 0 is the human, 1 the computer. With the computer first and three plies played, (1 + 3) %
  // 2 gives 0, the human. Passes count as plies, which keeps the parity right.
  return std::int16_t(((humanFirst ? 0 : 1) + plyCount) % 2);
}

bool ReplayPlies(std::int16_t rules, bool humanFirst, const std::vector<std::int16_t>& plies, Board* board,
                 std::vector<Board>* boards) {
  *board = OpeningBoard();
  if (boards) boards->clear();
  for (std::size_t i = 0; i < plies.size(); ++i) {
    // Pushed before the ply is judged: a full replay of n plies leaves n + 1 boards, and a refused
    // one ends with the position where it stopped.
    if (boards) boards->push_back(*board);
    // Tested before each ply, passes included. A game that is over after its last ply still
    // returns true here, and ReadSavedGame tests for that itself.
    if (IsOver(*board)) return false;
    const std::int16_t side = SideToMove(humanFirst, i);
    const std::int16_t pit = plies[i];
    if (pit < 0) {
      // A pass is legal only when none of the six pits can be played; the board then stays the
      // same for the other side.
      if (HasMove(rules, side, *board)) return false;
      continue;
    }
    Board next = *board;
    // The range test comes first, so a pit above 5 never reaches the engine.
    if (pit > 5 || !PlayUnder(rules, side, next, pit)) return false;
    *board = next;
  }
  if (boards) boards->push_back(*board);
  return true;
}

// The board is written as given, without a check. It must be the one the plies lead to, or
// ReadSavedGame will refuse the file.
std::string WriteSavedGame(const SavedGame& game, const Board& reached) {
  std::string out;
  out += kHeader;
  out += "\nversion " + std::to_string(kSavedGameVersion);
  out += std::string("\nrules ") + (game.rules != 0 ? "relay" : "standard");
  out += "\nlevel " + std::to_string(game.level);
  out += std::string("\nfirst ") + (game.humanFirst ? "human" : "computer");
  if (!game.inMatch) {
    out += "\nmatch none";
  } else {
    // The first game of a match gives "match 0", which differs from "match none" and brings the
    // match back on reading.
    out += "\nmatch " + std::to_string(game.matchGames.size());
    for (const auto& [human, computer] : game.matchGames)
      out += " " + std::to_string(human) + " " + std::to_string(computer);
  }
  out += "\nmoves " + std::to_string(game.plies.size()) + "\n";
  for (std::size_t i = 0; i < game.plies.size(); ++i) {
    if (i > 0) out += ' ';
    // Pits 0 to 5 are written as 1 to 6, so 3 becomes "4". With no plies the line stays empty but
    // is still there.
    out += game.plies[i] < 0 ? std::string("pass") : std::to_string(game.plies[i] + 1);
  }
  out += "\nboard";
  for (std::uint8_t count : reached) out += " " + std::to_string(count);
  out += "\nend\n";
  return out;
}

SavedGameError ReadSavedGame(std::string_view text, SavedGame* game, Board* reached) {
  if (text.size() > kSavedGameMaxBytes) return SavedGameError::kDamaged;
  Lines lines(text);
  std::string_view line;
  if (!lines.Next(&line) || line != kHeader) return SavedGameError::kNotASavedGame;
  std::vector<std::string_view> w;
  long n = 0;
  // The wide range lets a higher version number through to the next test, so it is reported as
  // another version and not as damage.
  if (!Field(lines, "version", &w) || w.size() != 1 || !Number(w[0], 0, 999999, &n)) return SavedGameError::kDamaged;
  if (n != kSavedGameVersion) return SavedGameError::kWrongVersion;

  SavedGame read;
  if (!Field(lines, "rules", &w) || w.size() != 1 || (w[0] != "standard" && w[0] != "relay"))
    return SavedGameError::kDamaged;
  read.rules = w[0] == "relay" ? 1 : 0;
  if (!Field(lines, "level", &w) || w.size() != 1 || !Number(w[0], 0, kLevelCount - 1, &n))
    return SavedGameError::kDamaged;
  read.level = std::int16_t(n);
  if (!Field(lines, "first", &w) || w.size() != 1 || (w[0] != "human" && w[0] != "computer"))
    return SavedGameError::kDamaged;
  read.humanFirst = w[0] == "human";
  if (!Field(lines, "match", &w) || w.empty()) return SavedGameError::kDamaged;
  if (w.size() == 1 && w[0] == "none") {
    read.inMatch = false;
  } else {
    // The word count must fit the number of games: "match 2 30 18 24 24" has 1 + 2 * 2 = 5 words.
    if (!Number(w[0], 0, long(kSavedGameMaxMatchGames), &n) || w.size() != 1 + 2 * std::size_t(n))
      return SavedGameError::kDamaged;
    read.inMatch = true;
    for (std::size_t g = 0; g < std::size_t(n); ++g) {
      long human = 0, computer = 0;
      if (!Number(w[1 + 2 * g], 0, kStoneCount, &human) || !Number(w[2 + 2 * g], 0, kStoneCount, &computer))
        return SavedGameError::kDamaged;
      if (human + computer != kStoneCount) return SavedGameError::kCountsWrong;
      read.matchGames.emplace_back(std::int16_t(human), std::int16_t(computer));
    }
  }
  if (!Field(lines, "moves", &w) || w.size() != 1 || !Number(w[0], 0, long(kSavedGameMaxPlies), &n))
    return SavedGameError::kDamaged;
  const std::size_t plyCount = std::size_t(n);
  if (!lines.Next(&line)) return SavedGameError::kDamaged;
  w = Words(line);
  // With no plies the line must exist and be empty; a single space, which Words turns into one
  // empty word, is accepted too.
  if (plyCount == 0 ? !(w.empty() || (w.size() == 1 && w[0].empty())) : w.size() != plyCount)
    return SavedGameError::kDamaged;
  for (std::size_t i = 0; i < plyCount; ++i) {
    if (w[i] == "pass") {
      read.plies.push_back(-1);
    } else if (Number(w[i], 1, 6, &n)) {
      read.plies.push_back(std::int16_t(n - 1));
    } else {
      return SavedGameError::kDamaged;
    }
  }
  Board stated{};
  if (!Field(lines, "board", &w) || w.size() != stated.size()) return SavedGameError::kDamaged;
  long total = 0;
  for (std::size_t i = 0; i < stated.size(); ++i) {
    if (!Number(w[i], 0, kStoneCount, &n)) return SavedGameError::kDamaged;
    stated[i] = std::uint8_t(n);
    total += n;
  }
  if (!lines.Next(&line) || line != "end") return SavedGameError::kDamaged;
  // Nothing but empty lines after the end.
  while (lines.Next(&line))
    if (!line.empty()) return SavedGameError::kDamaged;
  // The sum is judged only after the end line has been found, so a truncated text is reported as
  // damaged and not as wrong counts.
  if (total != kStoneCount) return SavedGameError::kCountsWrong;

  Board board{};
  if (!ReplayPlies(read.rules, read.humanFirst, read.plies, &board)) return SavedGameError::kIllegalMove;
  // A board line can add up to 48 and still disagree with the moves, so it is compared count by
  // count with the replayed board.
  if (board != stated) return SavedGameError::kCountsWrong;
  if (IsOver(board)) return SavedGameError::kGameOver;
  *game = std::move(read);
  *reached = board;
  return SavedGameError::kNone;
}
