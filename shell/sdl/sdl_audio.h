// Synchronous playback of a RIFF WAVE image on SDL audio.
#pragma once

#include <cstddef>

// Returns when the sound has ended: at once (false) when there is no audio device or the image
// is not a WAVE SDL can read; otherwise not before the image's duration has passed.
bool SdlPlayWaveSync(const void* image, std::size_t size);
// A short tone for the system beep.
void SdlBeep();
