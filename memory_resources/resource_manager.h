// The chain of open resource files: typed, numbered resources found by type and id or name, loaded
// into handles on first use and kept until released, detached or their file is closed.
#pragma once

#include "memory_resources/toolbox_types.h"

constexpr OSErr resNotFound = -192;
constexpr OSErr resFNotFound = -193;

// OpenResFile failures, its result; ResError is then resFNotFound whatever the cause.
constexpr short kResOpenFailed = -1;   // cannot open, or no room for the file's records
constexpr short kResBadHeader = -2;    // header unreadable
constexpr short kResNoMapMemory = -3;  // no room for the map
constexpr short kResBadMap = -4;       // map unreadable or inconsistent

// Buffer size callers give GetResInfo and orva_info_ressource_indexee for a name (255 characters + NUL).
constexpr int kResNameBufferSize = 256;

short OpenResFile(const char* name);
void CloseResFile(short refNum);
short CurResFile();
void UseResFile(short refNum);
short HomeResFile(Handle h);
void SetResLoad(Boolean load);
OSErr ResError();

// The most recently opened file, the one the layer makes current for system work.
short orva_fichier_systeme();

Handle GetResource(ResType type, short id);
Handle GetNamedResource(ResType type, const char* name);
Handle Get1IndResource(ResType type, short index);
short CountResources(ResType type);
short Count1Resources(ResType type);
short CountTypes();
short Count1Types();
void Get1IndType(ResType* type, short index);

void ReleaseResource(Handle h);
void DetachResource(Handle h);
// name receives at least kResNameBufferSize bytes; any of the outputs may be null.
void GetResInfo(Handle h, short* id, ResType* type, char* name);

// The index-th (from 1) resource of a type over all open files, in chain order then type-table order:
// its id and name, or id 0 and an empty name when there are fewer. Either output may be null.
void orva_info_ressource_indexee(ResType type, short index, short* id, char* name);

// Disposes of every loaded resource of a type in every open file (the entries forget their handles).
void orva_libere_type_ressource(ResType type);

// Called whenever a file is opened or closed, so the text layer can drop its cached font.
// The text code installs it; null (the default) does nothing. Returns the previous hook.
using ResFontCacheInvalidate = void (*)();
ResFontCacheInvalidate SetResFontCacheInvalidateHook(ResFontCacheInvalidate hook);
