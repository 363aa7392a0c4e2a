/*
 * Fetches numbered strings in the chosen language, fills in their numbers and passes them to the
 * message box or to a modal alert. Every fetch goes through one shared buffer, so a caller must
 * use or copy the text before the next fetch. InstallGameMessages hands the alert and the strings
 * to the display services as function hooks.
 */
#include "game/messages.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "game/display_services.h"
#include "game/game_flow.h"
#include "game/message_box.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/resource_manager.h"
#include "memory_resources/system_error.h"
#include "shell/character_tables.h"
#include "shell/cursors.h"
#include "toolbox_ui/dialogs/alert.h"
#include "toolbox_ui/dialogs/param_text.h"

namespace {
char gameStringBuffer[256];
}

std::int16_t InLanguage(std::int16_t frenchId) { return english ? std::int16_t(frenchId + kEnglishOffset) : frenchId; }

const char* GetGameString(std::int16_t k) {
  // Emptied first, so a fetch that writes nothing gives an empty string and not the previous
  // message.
  gameStringBuffer[0] = '\0';
  GetIndString(gameStringBuffer, InLanguage(kMessageList), k);
  gameStringBuffer[sizeof gameStringBuffer - 1] = '\0';
  return gameStringBuffer;
}

void FormatGameText(char* out, std::size_t size, const char* format, int count, long a, long b) {
  if (size == 0) return;
  std::size_t n = 0;
  int used = 0;
  const long numbers[2] = {a, b};
  auto put = [&](const char* s, std::size_t len) {
    // The test on n + 1 keeps one byte free for the terminator; text beyond that is dropped.
    for (std::size_t i = 0; i < len && n + 1 < size; ++i) out[n++] = s[i];
  };
  for (const char* p = format != nullptr ? format : ""; *p != '\0'; ++p) {
    // With count 1 and a = 5, "%d/%d" becomes "5/%d": the second conversion finds no number and is
    // copied character by character.
    if (p[0] == '%' && p[1] == 'd' && used < count && used < 2) {
      char digits[24];
      const int len = std::snprintf(digits, sizeof digits, "%ld", numbers[used++]);
      put(digits, std::size_t(len));
      ++p;
    } else if (p[0] == '%' && p[1] == '%') {
      put("%", 1);
      ++p;
    } else {
      put(p, 1);
    }
  }
  out[n] = '\0';
}

void ShowGameMessage(std::int16_t k, int count, long a, long b) {
  char text[512];
  FormatGameText(text, sizeof text, GetGameString(k), count, a, b);
  // The finished text goes in as an argument, since a percent sign left in it would be taken for a
  // conversion if it were the format.
  ShowMessage("%s", text);
}

void AlertMessage(const char* format, ...) {
  constexpr Size kTextSize = 512;
  Ptr text = NewPtr(kTextSize);
  if (text == nullptr) return;
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, kTextSize, format, args);
  va_end(args);
  SetCursor(&arrow);
  const std::int16_t alertId = InLanguage(kMessageAlert);
  if (GetResource(FourCC("ALRT"), alertId) != nullptr) {
    ParamText(text, nullptr, nullptr, nullptr);
    Alert(alertId, nullptr);
  } else {
    // The alert lives in TOLKA.RSR, the very file whose absence may be the message: the text then
    // goes to the layer's system-error box, in the Windows character set.
    char converted[512];
    std::size_t n = 0;
    for (; text[n] != '\0' && n + 1 < sizeof converted; ++n) converted[n] = char(MacToWindows(std::uint8_t(text[n])));
    converted[n] = '\0';
    orva_erreur_systeme(converted);
  }
  DisposPtr(text);
}

void InstallGameMessages() {
  GameDisplayServices& s = TheGameDisplayServices();
  s.alertMessage = [](const char* text) { AlertMessage("%s", text); };
  s.gameString = [](std::int16_t k) -> const char* {
    // An empty text becomes null here, so users of this hook test for null. Other results still
    // point into the shared buffer.
    const char* text = GetGameString(k);
    return text[0] != '\0' ? text : nullptr;
  };
}
