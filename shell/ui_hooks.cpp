/*
 * Keeps one hook table, built at the first call, for all callers.
 */
#include "shell/ui_hooks.h"

ShellUiHooks& TheShellUiHooks() {
  static ShellUiHooks hooks;
  return hooks;
}
