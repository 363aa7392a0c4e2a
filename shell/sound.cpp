/*
 * Builds a WAVE image from a sound resource and plays it synchronously through the host; beeps,
 * the volume and channel records are handled beside it. No command queue is worked through:
 * SndDoCommand and SndDoImmediate return 0 without storing anything. A volume of 0 turns the beep
 * into a flash of the menu bar.
 */
#include "shell/sound.h"

#include <cstring>
#include <vector>

#include "memory_resources/memory_manager.h"
#include "platform/host.h"
#include "platform/ticks.h"
#include "shell/ui_hooks.h"
#include "shell/wave_image.h"

std::int16_t gSoundVolume = 1;

OSErr SndPlay(SndChannelPtr /*channel*/, Handle sndHandle, bool /*async*/) {
  if (sndHandle == nullptr || *sndHandle == nullptr) return 0;
  // HLock keeps the block in place while its bytes are read; the caller's own lock state is put
  // back on both ways out below.
  SignedByte state = HGetState(sndHandle);
  HLock(sndHandle);
  std::vector<std::uint8_t> wave;
  WaveBuildResult result =
      BuildWaveImage(reinterpret_cast<const std::uint8_t*>(*sndHandle), std::size_t(GetHandleSize(sndHandle)), &wave);
  // Just these two results are reported as -1; other results without an image end with 0 and no
  // sound.
  if (result == WaveBuildResult::UnsupportedFormat || result == WaveBuildResult::UnsupportedEncoding) {
    HSetState(sndHandle, state);
    return -1;
  }
  if (result == WaveBuildResult::Built) {
    Handle image = NewHandle(Size(wave.size()));
    if (image != nullptr) {
      HLock(image);
      std::memcpy(*image, wave.data(), wave.size());
      if (TOLKA_HOST_HAS(playWaveSync)) theHost->playWaveSync(*image, wave.size());
      HUnlock(image);
      DisposHandle(image);
    }
  }
  HSetState(sndHandle, state);
  return 0;
}

void SysBeep(SInt16 duration) {
  if (gSoundVolume != 0) {
    if (TOLKA_HOST_HAS(beep)) theHost->beep(HostBeep::Default);
    return;
  }
  ShellUiHooks& hooks = TheShellUiHooks();
  // One flash inverts the bar and the second, after the delay, turns it back.
  if (hooks.flashMenuBar != nullptr) hooks.flashMenuBar(0);
  Delay(duration, nullptr);
  if (hooks.flashMenuBar != nullptr) hooks.flashMenuBar(0);
}

void GetSoundVol(SInt16* level) {
  if (level != nullptr) *level = gSoundVolume;
}

void SetSoundVol(SInt16 level) { gSoundVolume = level; }

OSErr SndNewChannel(SndChannelPtr* channel, SInt16 /*synth*/, SInt32 /*init*/, SndCallBackProcPtr userRoutine) {
  if (channel == nullptr) return 0;
  // A null *channel asks for a new record, marked with flags = 1; a record the caller brings gets
  // 0. SndDisposeChannel frees just a record marked 1, so the flag must stay unchanged in between.
  if (*channel == nullptr) {
    *channel = reinterpret_cast<SndChannelPtr>(NewPtr(Size(sizeof(SndChannel))));
    if (*channel == nullptr) return MemError();
    std::memset(static_cast<void*>(*channel), 0, sizeof(SndChannel));
    (*channel)->flags = 1;
  } else {
    (*channel)->flags = 0;
  }
  (*channel)->callBack = userRoutine;
  return 0;
}

OSErr SndDisposeChannel(SndChannelPtr channel, bool /*quietNow*/) {
  if (channel != nullptr && channel->flags == 1) DisposPtr(reinterpret_cast<Ptr>(channel));
  return 0;
}

OSErr SndDoCommand(SndChannelPtr, const SndCommand*, bool) { return 0; }
OSErr SndDoImmediate(SndChannelPtr, const SndCommand*) { return 0; }
OSErr SndControl(SInt16, SndCommand* command) {
  constexpr SInt16 kAvailableCmd = 24;
  return command != nullptr && command->cmd == kAvailableCmd ? 1 : 0;
}
