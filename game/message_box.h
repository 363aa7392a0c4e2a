// The message box under the board: one formatted text drawn straight into the game window.
#pragma once

// Nothing when messagesOn is clear. The text (at most 511 bytes) is centred in the box in font 3,
// size 12, on the box's green, framed, with a shadow along the bottom and right.
void ShowMessage(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// The box's rectangle marked for the next update of the window.
void InvalidateMessageBox();
