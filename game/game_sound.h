// The game's sounds: each 'snd ' resource loaded on first use and kept, played synchronously, so a
// sound is also a pause; with sounds switched off the game waits 10 ticks instead.
#pragma once

#include <cstdint>

constexpr std::int16_t kSoundLiftMany = 2;
constexpr std::int16_t kSoundCapturedArrive = 3;
constexpr std::int16_t kSoundLiftOne = 4;
constexpr std::int16_t kSoundRefused = 5;
constexpr std::int16_t kSoundLongSearch = 6;
constexpr std::int16_t kSoundHumanWins = 7;
constexpr std::int16_t kSoundComputerWins = 8;
constexpr std::int16_t kSoundDropEmpty = 10;     // 10 to 12
constexpr std::int16_t kSoundFillPit = 15;       // 15 to 17
constexpr std::int16_t kSoundDropOnStones = 20;  // 20 to 22

// The pause that stands for a sound when sounds are off.
constexpr std::int16_t kSilentSoundTicks = 10;

// Plays 'snd ' number when soundOn is set (nothing, and no pause, when the resource is missing);
// waits kSilentSoundTicks when it is not.
void PlaySound(std::int16_t number);
