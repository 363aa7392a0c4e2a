/*
 * Answers the installer's questions from its arguments and constant tables alone, without calling
 * the system or keeping state. The language test gives the flag that TextNumber turns into a
 * string number, and InstallerText looks that number up. The version value is computed first and
 * then compared with the Win32 threshold.
 */
#include "installer/core/installer_choices.h"

#include "installer/core/installer_texts.h"

namespace {

struct NumberedText {
  unsigned number;
  const char* text;
};

// Each number here also stands in kInstallerTextNumbers, so a new text has to be added to both
// lists.
constexpr NumberedText kTexts[] = {
    {100, INSTALL_TEXT_100},   {101, INSTALL_TEXT_101},   {102, INSTALL_TEXT_102},   {103, INSTALL_TEXT_103},
    {104, INSTALL_TEXT_104},   {105, INSTALL_TEXT_105},   {106, INSTALL_TEXT_106},   {107, INSTALL_TEXT_107},
    {108, INSTALL_TEXT_108},   {109, INSTALL_TEXT_109},   {200, INSTALL_TEXT_200},   {201, INSTALL_TEXT_201},
    {202, INSTALL_TEXT_202},   {1100, INSTALL_TEXT_1100}, {1101, INSTALL_TEXT_1101}, {1102, INSTALL_TEXT_1102},
    {1103, INSTALL_TEXT_1103}, {1104, INSTALL_TEXT_1104}, {1105, INSTALL_TEXT_1105}, {1106, INSTALL_TEXT_1106},
    {1107, INSTALL_TEXT_1107}, {1108, INSTALL_TEXT_1108}, {1109, INSTALL_TEXT_1109}, {1200, INSTALL_TEXT_1200},
    {1201, INSTALL_TEXT_1201}, {1202, INSTALL_TEXT_1202},
};

}  // namespace

const unsigned kInstallerTextNumbers[] = {100,  101,  102,  103,  104,  105,  106,  107,  108,  109,  200,  201,  202,
                                          1100, 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1200, 1201, 1202};
const unsigned kInstallerTextCount = sizeof kInstallerTextNumbers / sizeof kInstallerTextNumbers[0];

bool IsFrenchLanguage(const char* sLanguage) {
  if (!sLanguage) return false;
  const char* fra = "fra";
  // A terminator differs from every letter of "fra", so a shorter string such as "fr" ends the
  // loop before anything past its end is read. "fraa" passes the loop and fails the final test.
  for (int i = 0; i < 3; ++i) {
    char c = sLanguage[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != fra[i]) return false;
  }
  return sLanguage[3] == 0;
}

unsigned TextNumber(unsigned k, bool french) { return french ? k : k + 1000; }

// The result points to a string literal, which the caller must not change or free.
const char* InstallerText(unsigned number) {
  for (const NumberedText& t : kTexts)
    if (t.number == number) return t.text;
  return nullptr;
}

std::uint32_t VersionValue(std::uint32_t getVersionResult) {
  // The major version is in the low byte and the minor in the next: 0x5F03 gives 3 * 256 + 95 =
  // 863. The masks drop the high word.
  const std::uint32_t major = getVersionResult & 0xFF, minor = (getVersionResult >> 8) & 0xFF;
  return major * 256 + minor;
}

bool NeedsWindows3Setup(std::uint32_t versionValue) { return versionValue < kWin32VersionValue; }
