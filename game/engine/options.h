// The seven game settings and their file, Tolka.cfg.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Display and sound flags; any non-zero value counts as on.
extern uint8_t showCounts;
extern uint8_t showLanding;
extern uint8_t soundOn;
extern uint8_t handOn;
extern uint8_t messagesOn;
// Playing level 0 to 4, 4 the Expert level (the file may hold anything; it is taken as it stands).
extern int16_t levelIndex;
// 0 the standard rules, 1 the relay rules. PlayMove takes any non-zero value as relay.
extern int16_t rules;

// Where ReadOptions and WriteOptions look; "Tolka.cfg" in the current directory unless changed.
extern std::string optionsPath;

// Sets the seven settings to their built-in values.
void ResetOptionsToDefaults();

// Reads optionsPath. A missing file or one with a foreign header leaves every setting as it is;
// a short file leaves the settings it does not reach as they are.
void ReadOptions();

// The reading of ReadOptions over text already in memory (the same rules; used by tests and the fuzzer).
void ReadOptionsFromText(std::string_view text);

// Writes the settings to optionsPath. The text goes to a temporary file beside it that is renamed over
// the old file only once completely written, so a full disk or a crash never leaves a truncated file.
// Returns false (and leaves the old file alone) when it could not be written.
bool WriteOptions();

// The file's contents for the current settings.
std::string OptionsText();
