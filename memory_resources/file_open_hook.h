// How the Resource Manager (and anything else of the layer) opens a file by name. Until the
// system-file search is in place, names are opened in the current directory; that search installs
// its own opener here.
#pragma once

#include <cstdio>

// index: -1 tries every directory of the search in order; 0, 1, 2 name one directory.
using FileOpenFunction = std::FILE* (*)(const char* name, const char* mode, short index);

// Installs an opener; null restores the default. Returns the previous one.
FileOpenFunction SetFileOpenHook(FileOpenFunction open);

// Opens through the installed opener.
std::FILE* OpenLayerFile(const char* name, const char* mode, short index);

// The default: the name as given, relative to the current directory; index is ignored.
std::FILE* OpenFileInCurrentDirectory(const char* name, const char* mode, short index);
