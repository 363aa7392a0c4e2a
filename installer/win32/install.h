// INSTALL.EXE: what its parts share. One straight sequence of steps (RunInstallation) run from
// WinMain; the only message loops are those of its modal dialogs and message boxes.
#pragma once

#include <windows.h>

extern HINSTANCE installInstance;
extern HWND installWindow;  // the blue "Fenetre" window behind the dialogs
extern short french;        // 1: French texts and dialogs, 0: English

// Text k (French) or k + 1000 (English), in one buffer overwritten by each call.
const char* LoadText(unsigned k);
// A stop box captioned with text 100; nothing when the text block cannot be allocated.
void ErrorBox(const char* format, ...);

bool AskYesNo(const char* text);
bool AskTargetPath(const char* prompt, char* path);  // path: 256 bytes, in and out
void ShowStatus(const char* format, ...);
bool CreateInstallWindow();

bool RunInstallation();
bool FileExists(const char* dir, const char* name);
bool CopyOneFile(const char* sourceDir, const char* sourceName, const char* targetDir, const char* targetName);

DWORD WindowsVersion();
bool Win32Available();
// SYSTEM.INI below version 800, the Program Manager group and the reboot offer; false when the group
// was asked for and could not be made.
bool ConfigureSystem(const char* targetDir);
