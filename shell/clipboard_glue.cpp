/*
 * Carries text between the scrap hooks and the host clipboard, converting characters and line ends
 * on the way; a transfer is skipped when its scrap hook or the host's clipboard entry is missing.
 */
#include "shell/clipboard_glue.h"

#include "memory_resources/memory_manager.h"
#include "platform/host.h"
#include "shell/character_tables.h"
#include "shell/ui_hooks.h"

std::string ScrapTextToWindows(const char* text, std::size_t length) {
  std::string out;
  out.reserve(length + 8);
  for (std::size_t i = 0; i < length; ++i) {
    auto c = std::uint8_t(text[i]);
    if (c == 13) {
      out += "\r\n";
    } else {
      out += char(MacToWindows(c));
    }
  }
  return out;
}

std::string WindowsTextToScrap(const char* text, std::size_t length) {
  std::string out;
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    auto c = std::uint8_t(text[i]);
    // The CR already kept ends the line, so "a", CR, LF, "b" becomes three characters; a lone LF
    // simply vanishes.
    if (c == 10) continue;
    out += char(WindowsToMac(c));
  }
  return out;
}

void orva_exporte_presse_papiers() {
  ShellUiHooks& hooks = TheShellUiHooks();
  if (hooks.scrapGetText == nullptr || !TOLKA_HOST_HAS(clipboardSetText)) return;
  std::int32_t length = 0;
  char* text = hooks.scrapGetText(&length);
  if (text == nullptr) return;
  // An empty scrap leaves the clipboard as it was, but the block is still released below.
  if (length > 0) {
    std::string windows = ScrapTextToWindows(text, std::size_t(length));
    theHost->clipboardSetText(windows.c_str(), windows.size());
  }
  DisposPtr(text);
}

void orva_importe_presse_papiers() {
  ShellUiHooks& hooks = TheShellUiHooks();
  if (hooks.scrapPutText == nullptr || !TOLKA_HOST_HAS(clipboardGetText)) return;
  std::size_t length = 0;
  char* text = theHost->clipboardGetText(&length);
  if (text == nullptr) return;
  std::string scrap = WindowsTextToScrap(text, length);
  // The converted copy must exist before this call, since the host's buffer may not be read
  // afterwards.
  if (TOLKA_HOST_HAS(clipboardFree)) theHost->clipboardFree(text);
  hooks.scrapPutText(scrap.c_str(), std::int32_t(scrap.size()));
}
