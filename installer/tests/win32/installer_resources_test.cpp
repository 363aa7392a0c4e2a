// The resources INSTALL.EXE is built with, loaded as the installer loads them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "installer/core/installer_choices.h"
#include "installer/core/installer_texts.h"

namespace {

TEST(InstallerResources, EveryTextLoadsAsTheTableHasIt) {
  for (unsigned i = 0; i < kInstallerTextCount; ++i) {
    const unsigned n = kInstallerTextNumbers[i];
    char text[256];
    // LoadText's own limit.
    const int length = LoadStringA(GetModuleHandleA(nullptr), n, text, 255);
    // A missing string gives length 0, and ASSERT ends the test there rather than compare a text
    // that was not loaded.
    ASSERT_GT(length, 0) << n;
    EXPECT_STREQ(text, InstallerText(n)) << n;
  }
  char text[256];
  // 110 must stay without a string.
  EXPECT_EQ(LoadStringA(GetModuleHandleA(nullptr), 110, text, 255), 0);
}

TEST(InstallerResources, TheDialogsAndTheIconAreThere) {
  const char* dialogs[] = {INSTALL_DIALOG_PATH_FR,    INSTALL_DIALOG_PATH_GB,   INSTALL_DIALOG_CONFIRM_FR,
                           INSTALL_DIALOG_CONFIRM_GB, INSTALL_DIALOG_STATUS_FR, INSTALL_DIALOG_STATUS_GB};
  // FindResourceA only locates each dialog template by name, so nothing is opened on screen.
  for (const char* name : dialogs) EXPECT_NE(FindResourceA(nullptr, name, MAKEINTRESOURCEA(5)), nullptr) << name;
  // "#100" is the string form of the integer identifier 100, the same one CreateInstallWindow
  // gives its window class.
  EXPECT_NE(LoadIconA(GetModuleHandleA(nullptr), "#100"), nullptr);
}

}  // namespace
