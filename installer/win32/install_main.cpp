// INSTALL.EXE's entry: the language from WIN.INI, the installation, and its final box.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "installer/core/installer_choices.h"
#include "installer/win32/install.h"

HINSTANCE installInstance = nullptr;
HWND installWindow = nullptr;
short french = 0;

const char* LoadText(unsigned k) {
  static char text[256];
  if (LoadStringA(installInstance, TextNumber(k, french != 0), text, 255) <= 0) text[0] = 0;
  return text;
}

void ErrorBox(const char* format, ...) {
  char* text = static_cast<char*>(std::malloc(1024));
  if (!text) return;
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, 1024, format, arguments);
  va_end(arguments);
  // The caption is read after the message was formatted: LoadText's buffer may hold the format.
  char caption[256];
  std::snprintf(caption, sizeof caption, "%s", LoadText(100));
  MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONSTOP);
  std::free(text);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  installInstance = instance;
  char language[256];
  GetProfileStringA("intl", "sLanguage", "eng", language, 255);
  french = IsFrenchLanguage(language) ? 1 : 0;
  if (RunInstallation()) {
    MessageBoxA(nullptr, LoadText(109), "", MB_OK);
  } else {
    ErrorBox("%s", LoadText(108));
  }
  return 0;
}
