// The program's path, directory listings for the system-file crawl and the drives.
#pragma once

#include <cstddef>

#include "platform/host.h"

std::size_t Win32ProgramPath(char* out, std::size_t size);
bool Win32ListDirectory(const char* directory, HostDirectoryEntry* entries, std::size_t capacity, std::size_t* count);
int Win32LogicalDriveCount();
bool Win32DriveAnswers(int drive);
