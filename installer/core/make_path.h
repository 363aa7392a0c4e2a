// Creating every missing directory of a target path such as D:\JEUX\NEW.
#pragma once

// What MakePath does to the machine; the installer passes the C run time's drive and directory calls,
// tests pass their own.
struct PathOperations {
  bool (*selectDrive)(char driveLetter, void* context);  // letter 'A'..'Z'
  bool (*changeDirectory)(const char* path, void* context);
  bool (*makeDirectory)(const char* path, void* context);
  void* context;
};

// The path must begin with a drive letter and a colon. The drive is selected, then each prefix ending
// at a backslash or at the end (C:\A, then C:\A\B) is entered, and made when it cannot be entered.
// False when the drive cannot be selected or a directory cannot be made. The current drive and
// directory are changed as a side effect.
bool MakePath(const char* path, const PathOperations& operations);
