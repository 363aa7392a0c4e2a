// The Sound Manager calls the game uses: synchronous playback of 'snd ' resources through a WAVE
// image, the system beep and the sound volume.
#pragma once

#include <cstdint>

#include "memory_resources/toolbox_types.h"

// 0 silent, otherwise sounds and the beep are on.
extern std::int16_t gSoundVolume;

struct SndCommand {
  SInt16 cmd;
  SInt16 param1;
  SInt32 param2;
};
static_assert(sizeof(SndCommand) == 8);

struct SndChannel;
using SndChannelPtr = SndChannel*;
using SndCallBackProcPtr = void (*)(SndChannelPtr channel, SndCommand* command);

// The Sound Manager's channel with a 128-command queue: 1060 bytes in a 32-bit build, the
// call-back at byte 8 and the flags word at byte 28.
struct SndChannel {
  SndChannel* nextChan;
  void* firstMod;
  SndCallBackProcPtr callBack;
  SInt32 userInfo;
  SInt32 wait;
  SndCommand cmdInProgress;
  SInt16 flags;  // 1 when the layer allocated the record
  SInt16 qLength;
  SInt16 qHead;
  SInt16 qTail;
  SndCommand queue[128];
};
#if UINTPTR_MAX == 0xFFFFFFFF
static_assert(sizeof(SndChannel) == 1060);
#endif

OSErr SndPlay(SndChannelPtr channel, Handle sndHandle, bool async);
void SysBeep(SInt16 duration);
void GetSoundVol(SInt16* level);
void SetSoundVol(SInt16 level);

OSErr SndNewChannel(SndChannelPtr* channel, SInt16 synth, SInt32 init, SndCallBackProcPtr userRoutine);
OSErr SndDisposeChannel(SndChannelPtr channel, bool quietNow);
OSErr SndDoCommand(SndChannelPtr channel, const SndCommand* command, bool noWait);
OSErr SndDoImmediate(SndChannelPtr channel, const SndCommand* command);
// The availability query (command 24) answers 1; everything else 0.
OSErr SndControl(SInt16 id, SndCommand* command);
