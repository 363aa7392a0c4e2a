// The program's Windows entry. Kept alone in its file: only programs that want this entry (the game,
// the shell demo) pull it in; test programs have their own main.
#include "graphics/offscreen.h"
#include "shell/win32/win32.h"

#include <cstdlib>

#include "shell/application_entry.h"
#include "shell/shutdown.h"
#include "shell/system_error_box.h"
#include "shell/win32/gdi_text.h"
#include "shell/win32/main_window_win32.h"
#include "shell/win32/win32_host.h"
#include "shell/win32/win32_shell_state.h"
#include "shell/win32/wing_library.h"

namespace {
// Only one copy of the program may run.
constexpr bool kSingleInstance = true;

// Run by the shell's exit routine, the last of all: the WinG device context with its last bitmap
// and the palette, then the text drawing context.
void ReleaseWin32Graphics() {
  CloseWinG();
  Win32ReleaseTextResources();
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR /*commandLine*/, int /*show*/) {
  Win32ShellState& s = TheWin32Shell();
  s.instance = instance;
  s.orvaMessage = RegisterWindowMessageA(kOrvaMessageName);
  if (kSingleInstance && (previous != nullptr || orva_cherche_autre_instance())) return 0;
  // The host first, so that the WinG messages already reach the system-error box.
  InstallWin32Host();
  orva_installe_boite_erreur();
  LoadWinG();
  // Unless the graphics layer installed a release of its own.
  if (ShellShutdownHook installed = SetGraphicsShutdownHook(ReleaseWin32Graphics)) SetGraphicsShutdownHook(installed);
  return orva_demarre_application(__argc, __argv);
}
