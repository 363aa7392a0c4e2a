// The installer's decisions that depend only on what Windows reports: the language, the text numbers,
// the Windows version value and what it implies.
#pragma once

#include <cstdint>

// [intl] sLanguage of WIN.INI: French exactly for "fra" in any letter case; anything else, or a
// missing value (read as "eng"), gives English.
bool IsFrenchLanguage(const char* sLanguage);

// The string number of text k: k in French, k + 1000 in English.
unsigned TextNumber(unsigned k, bool french);

// The French (k) or English (k + 1000) text of the installer's string table; nullptr for a number
// that is not in it.
const char* InstallerText(unsigned number);

// The numbers the string table holds, in order.
extern const unsigned kInstallerTextNumbers[];
extern const unsigned kInstallerTextCount;

// GetVersion's result as the version value: major version x 256 + minor version (Windows 95: 863).
std::uint32_t VersionValue(std::uint32_t getVersionResult);

// At this version value and above (3.32) the system runs 32-bit programs itself and has no
// SYSTEM.INI display driver to add; below it is Windows 3.0 or 3.1x.
constexpr std::uint32_t kWin32VersionValue = 800;
bool NeedsWindows3Setup(std::uint32_t versionValue);
