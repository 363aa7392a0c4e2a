// Where files live for a Linux user: the settings directory ($XDG_CONFIG_HOME/tolka), the
// program's path and the installed data directory.
#pragma once

#include <string>

// $XDG_CONFIG_HOME/tolka or ~/.config/tolka, created when missing; empty when neither variable
// gives an absolute directory or it cannot be created.
std::string SdlConfigDirectory();
// /proc/self/exe, else argv[0] as given.
std::string SdlProgramPath();
void SdlSetArgv0(const char* argv0);
// <program directory>/../share/tolka when it exists (a relocated install), else the configured
// install directory when it exists, else empty.
std::string SdlDataDirectory();
// $XDG_DATA_HOME/tolka (or ~/.local/share/tolka), with `sub` below it when not empty, created when
// missing; empty when neither variable gives an absolute directory or it cannot be created.
std::string SdlUserDataFolder(const char* sub);
// A file name of the seam in the settings directory (the profile functions' rule: a name
// without a directory lies there; ZUROR.INI is spelt zuror.ini, as provisioning writes it). Empty
// when there is no settings directory.
std::string SdlSettingsPath(const char* file);
