/*
 * Keeps run counters, time of use and the window area in the profile. The start routine raises the
 * counters and sets the Crash mark to 1; the exit routine sets it back to 0, so a start that still
 * finds 1 counts a crash. The start routine has to run first, as it sets the tick origin and the
 * seconds total that the exit routine builds on.
 */
#include "shell/run_statistics.h"

#include <cstdio>
#include <cstdlib>

#include "platform/host.h"
#include "platform/ticks.h"
#include "shell/host_rect.h"
#include "shell/layer_settings.h"

namespace {

std::int32_t gRunStart = 0;
std::int32_t gAccumulatedSeconds = 0;

void WriteCount(const char* key, const char* format, std::int16_t value) {
  char text[64];
  std::snprintf(text, sizeof text, format, int(value));
  orva_profil_ecrit(kStatisticsSection, key, text);
}

}  // namespace

std::string FormatDuree(std::int32_t total) {
  char text[96];
  std::snprintf(text, sizeof text, "%ld (%ldh %ldmn %ldsec d'utilisation)", long(total), long(total / 3600),
                long((total % 3600) / 60), long(total % 60));
  return text;
}

Rect ClampToDesktop(const Rect& area, const Rect& desktop) {
  Rect r = area;
  if (r.left < desktop.left) r.left = desktop.left;
  if (r.top < desktop.top) r.top = desktop.top;
  if (r.right > desktop.right) r.right = desktop.right;
  if (r.bottom > desktop.bottom) r.bottom = desktop.bottom;
  return r;
}

bool orva_debut_statistiques(Rect* area) {
  gRunStart = TickCount();
  char text[80];
  if (orva_profil_lit_texte(kStatisticsSection, "Duree", "", text, sizeof text) > 0) {
    // strtol stops after the leading digits, so "3725 (1h 2mn 5sec d'utilisation)" gives back
    // 3725.
    gAccumulatedSeconds = std::int32_t(std::strtol(text, nullptr, 10));
  }
  // Counts are 16-bit: 32767 is followed by -32768.
  if (orva_profil_lit_entier(kStatisticsSection, "Crash", 0) != 0) {
    auto crashes = std::int16_t(orva_profil_lit_entier(kStatisticsSection, "NbCrash", 0));
    WriteCount("NbCrash", "%d (arrets illegaux de l'application)", std::int16_t(crashes + 1));
  }
  auto runs = std::int16_t(orva_profil_lit_entier(kStatisticsSection, "NbExec", 0));
  WriteCount("NbExec", "%d (executions de l'application)", std::int16_t(runs + 1));
  // Set only after the old mark was read above, or every start would count a crash.
  orva_profil_ecrit(kStatisticsSection, "Crash", "1 (Derniere execution incomplete)");

  if (orva_profil_lit_texte(kStatisticsSection, "Aire", "", text, sizeof text) == 0) return false;
  short left = 0, top = 0, right = 0, bottom = 0;
  if (std::sscanf(text, "%hd %hd %hd %hd", &left, &top, &right, &bottom) != 4) return false;
  // The text holds left, top, right, bottom, but Rect takes top first.
  Rect saved{top, left, bottom, right};
  HostRect desktop{};
  if (TOLKA_HOST_HAS(desktopRect) && theHost->desktopRect(&desktop))
    saved = ClampToDesktop(saved, FromHostRect(desktop));
  if (area != nullptr) *area = saved;
  return true;
}

void orva_fin_statistiques(const Rect* area) {
  if (area != nullptr) {
    char text[64];
    std::snprintf(text, sizeof text, "%hd %hd %hd %hd", area->left, area->top, area->right, area->bottom);
    orva_profil_ecrit(kStatisticsSection, "Aire", text);
  }
  // Unsigned subtraction keeps the difference right when the tick counter wraps. Leftover ticks
  // below a full second are dropped: 150 ticks add 2.
  std::int32_t elapsed = std::int32_t(std::uint32_t(TickCount()) - std::uint32_t(gRunStart));
  gAccumulatedSeconds += elapsed / 60;
  orva_profil_ecrit(kStatisticsSection, "Duree", FormatDuree(gAccumulatedSeconds).c_str());
  // Written last, so an exit cut short earlier leaves the mark at 1.
  orva_profil_ecrit(kStatisticsSection, "Crash", "0 (Derniere execution complete)");
}
