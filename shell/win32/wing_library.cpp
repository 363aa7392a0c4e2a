/*
 * Loads WinG at run time and keeps its entry points in one process-wide table, which callers read
 * through TheWinG. Pointers are gathered in a local table and published only when all of them
 * resolve, so callers find either a full table or an empty one. The start-up wrapper makes any
 * failure fatal, after the message has been shown.
 */
#include "shell/win32/wing_library.h"

#include <cstdio>
#include <cstdlib>

#include "memory_resources/system_error.h"
#include "shell/exit_routines.h"

namespace {

WinGEntryPoints gWinG;

template <typename Proc>
bool Resolve(HMODULE module, const char* name, Proc* out) {
  *out = reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  if (*out != nullptr) return true;
  char message[128];
  std::snprintf(message, sizeof message, "Le fichier WING.DLL est incorrect (fonction %s manquante)", name);
  orva_erreur_systeme(message);
  return false;
}

}  // namespace

const WinGEntryPoints& TheWinG() { return gWinG; }

WinGLoadResult TryLoadWinG(const char* library) {
  // Emptied before the attempt, so a failed reload leaves no pointers from an earlier one.
  gWinG = WinGEntryPoints{};
  HMODULE module = LoadLibraryA(library);
  // LoadLibrary of 16-bit Windows answered an error code of 32 or less; Win32 answers null and
  // leaves the reason in GetLastError, which is what the message then shows.
  if (reinterpret_cast<UINT_PTR>(module) <= 32) {
    char message[64];
    const unsigned long code =
        module == nullptr ? static_cast<unsigned long>(GetLastError()) : static_cast<unsigned long>(UINT_PTR(module));
    std::snprintf(message, sizeof message, "Chargement de WING.DLL : erreur %lu", code);
    orva_erreur_systeme(message);
    return WinGLoadResult::LibraryMissing;
  }
  WinGEntryPoints w;
  w.module = module;
  // The chain stops at the first missing name, so at most one message is shown.
  const bool complete = Resolve(module, kWinGCreateBitmapName, &w.createBitmap) &&
                        Resolve(module, kWinGRecommendDIBFormatName, &w.recommendDIBFormat) &&
                        Resolve(module, kWinGCreateDCName, &w.createDC) &&
                        Resolve(module, kWinGBitBltName, &w.bitBlt) &&
                        Resolve(module, kWinGGetDIBColorTableName, &w.getDIBColorTable) &&
                        Resolve(module, kWinGSetDIBColorTableName, &w.setDIBColorTable);
  if (!complete) {
    FreeLibrary(module);
    return WinGLoadResult::EntryMissing;
  }
  gWinG = w;
  return WinGLoadResult::Loaded;
}

void LoadWinG() {
  if (TryLoadWinG(kWinGLibraryName) != WinGLoadResult::Loaded) orva_arret_fatal();
}
