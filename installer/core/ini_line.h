// Adding one key=value line to a section of an INI file (the display driver line of SYSTEM.INI).
#pragma once

// Adds "key=value" at the end of [section] unless a line of that key whose value ends in `value`
// (letter case ignored, so a directory before the name counts) is already there. The previous file is
// kept beside it with the extension "bak". True only when the file was rewritten with the new line;
// false when the line was there, the section is missing, or a file could not be read, written or
// renamed (the INI file is then as it was).
bool EnsureIniLine(const char* iniPath, const char* section, const char* key, const char* value);

// The path with the extension of its file name replaced by `extension` (everything from the first dot
// of the file name, or its end): SYSTEM.INI -> SYSTEM.TMP. Directories keep their dots.
void ReplaceExtension(const char* path, const char* extension, char* out, unsigned long size);
