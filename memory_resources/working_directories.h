// The File Manager's volume calls over the working-directory table: a working-directory number
// is a 1-based index into the registry of directory paths (file_services.h), added to on
// demand, and making one current changes the process's current directory.
#pragma once

#include "memory_resources/toolbox_types.h"

constexpr const char* kPBHSetVolBadPath = "PBHSetVol: Mauvais path";

// The fields of the hierarchical parameter block that PBHSetVol reads and GetVol fills.
struct HParamBlockRec {
  const char* ioNamePtr;  // a directory path, or null/empty to use the numbers
  SInt16 ioVRefNum;       // a working-directory number, or 0
  SInt32 ioWDDirID;       // the working-directory number taken when ioVRefNum is 0
  OSErr ioResult;
};
using HParmBlkPtr = HParamBlockRec*;

// 0 when the directory became current; 1 when it did not (a number outside the table is
// reported with kPBHSetVolBadPath).
OSErr PBHSetVol(HParmBlkPtr pb);
OSErr SetVol(const char* volName, SInt16 vRefNum);
// The working-directory number of the current directory (registered when new); volName, when
// given, receives nothing but an empty string (the layer has no volume names here).
OSErr GetVol(char* volName, SInt16* vRefNum);
// The number of the current directory, registering it when new (-1 when the table is full or
// the current directory cannot be read).
SInt16 orva_repertoire_de_travail();
