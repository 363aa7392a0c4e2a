/*
 * Plays sounds through the display services, which also supply the timed pause used when soundOn
 * is clear. Handles for numbers 0 to 31 are kept in an array that starts null.
 */
#include "game/game_sound.h"

#include "game/display_services.h"
#include "game/preferences.h"
#include "memory_resources/resource_manager.h"

namespace {

constexpr int kSoundNumbers = 32;
Handle soundCache[kSoundNumbers] = {};

constexpr ResType kSoundType = FourCC("snd ");

Handle CachedSound(std::int16_t number) {
  // Numbers outside the array bypass it and ask the resource manager each time.
  if (number < 0 || number >= kSoundNumbers) return GetResource(kSoundType, number);
  if (!soundCache[number]) soundCache[number] = GetResource(kSoundType, number);
  return soundCache[number];
}

}  // namespace

void PlaySound(std::int16_t number) {
  GameDisplayServices& s = TheGameDisplayServices();
  if (!soundOn) {
    s.delay(kSilentSoundTicks);
    return;
  }
  Handle sound = CachedSound(number);
  if (sound && *sound) s.sndPlay(nullptr, sound, false);
}
