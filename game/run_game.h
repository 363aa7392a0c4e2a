// The game's start: the toolbox brought up in the Macintosh order, TOLKA.RSR, the language, the
// menus and the window; then the options and the main loop.
#pragma once

// Joins the layer's libraries to the shell (event, window, menu, dialog and scrap hooks) and
// answers the shell's questions (closing, clipboard). Before InitGraf.
void InstallGameShellHooks();
// The toolbox initialisation, TOLKA.RSR, the language question, the menu bar and mainWindow.
// Missing files end the program after the message alert.
void OpenGame();
// RunGame's body: OpenGame, the options (written again at exit), then the main loop for ever.
[[noreturn]] void RunTolka();
