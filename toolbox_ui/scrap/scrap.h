// The Scrap Manager: a typed clipboard kept in memory (and, on demand, in the scrap file of the
// system directory). Contents are a sequence of entries in native byte order, no padding: type
// (4 bytes), entry size (data length + 4), data length, data.
#pragma once

#include <cstdint>

#include "memory_resources/toolbox_types.h"

constexpr OSErr noTypeErr = -102;
constexpr OSErr dskFulErr = -34;

constexpr const char* kScrapFileName = "ClpBoard.srp";

// -1 never used, 1 contents in memory, 0 contents in the scrap file.
extern SInt16 scrapState;
extern Handle scrapHandle;
extern SInt32 scrapSize;
extern SInt16 scrapCount;

SInt32 ZeroScrap();
SInt32 PutScrap(SInt32 length, ResType theType, const void* source);
// Data length, noTypeErr when no entry has the type, -1 on a load failure. offset: the data's
// offset in the contents, -1 when not found. hDest (may be null) is resized to the data.
SInt32 GetScrap(Handle hDest, ResType theType, SInt32* offset);
SInt32 LoadScrap();
SInt32 UnloadScrap();

// The contents as a record, for callers that look at it directly.
struct ScrapStuff {
  SInt32 scrapSize;
  Handle scrapHandle;
  SInt16 scrapCount;
  SInt16 scrapState;
  const char* scrapName;
};
ScrapStuff* InfoScrap();

// The scrap's first 'TEXT' in a NewPtr block the caller disposes of (null when none), and the
// scrap replaced by one 'TEXT' entry: the shell's clipboard exchange calls these
// (shell/toolbox_connection.h installs them).
char* orva_scrap_lit_texte(SInt32* length);
void orva_scrap_ecrit_texte(const char* text, SInt32 length);

// Back to the never-used state (tests).
void orva_scrap_oublie();
