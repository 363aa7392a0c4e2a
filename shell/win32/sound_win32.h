// Synchronous playback of a RIFF WAVE image with the multimedia library.
#pragma once

#include <cstddef>

// sndPlaySoundA(image, SND_MEMORY | SND_SYNC): returns when the sound has ended; true when played.
bool Win32PlayWaveSync(const void* image, std::size_t size);
void Win32Beep(bool stop);
