// The options file, Tolka.cfg: the game's five preferences (game/preferences.h), then the level and
// the rules (game/engine/options.h).
#pragma once

#include <string>
#include <string_view>

#include "game/engine/options.h"
#include "game/preferences.h"

// Where ReadOptions and WriteOptions look; "Tolka.cfg" in the current directory unless changed. Empty:
// there is nowhere to keep the options (nothing is read or written).
extern std::string optionsPath;

// What ReadOptions found at optionsPath.
enum class OptionsFileState {
  Missing,     // no file, or an empty one: WriteOptions creates it
  Read,        // ours (its header), read; values it lacked or held out of range kept their built-in values
  Unreadable,  // there, but it could not be read (permissions), or not a regular file (a folder, a pipe,
               // a device; never opened to wait on): kept, never written
  Foreign,     // readable but not an options file of ours: kept, never written
  NoPlace,     // optionsPath is empty
};
extern OptionsFileState optionsFileState;

// Sets the seven settings to their built-in values.
void ResetOptionsToDefaults();

// Reads optionsPath (first removing a temporary file an interrupted WriteOptions left) and records
// what it found in optionsFileState. A missing, unreadable or foreign file leaves every setting as it
// is; a short file leaves the settings it does not reach as they are.
OptionsFileState ReadOptions();

// The reading of ReadOptions over text already in memory (the same rules; used by tests and the fuzzer).
void ReadOptionsFromText(std::string_view text);

// Writes the settings to optionsPath. The text goes to a temporary file beside it that is synced and
// renamed over the old file only once completely written, so a full disk, a crash or a power cut never
// leaves a truncated file; a symbolic link's target is replaced. Returns false (and leaves the old file
// alone) when it could not be written, and writes nothing when the last ReadOptions found a file that
// is unreadable or not ours.
bool WriteOptions();

// The file's contents for the current settings.
std::string OptionsText();
