// SDL keys in the terms of the layer's translation tables (Windows virtual keys).
#pragma once

#include <SDL.h>

#include <cstdint>

// The virtual key of an SDL key, or 0 when the layer has none for it.
unsigned VirtualKeyOf(SDL_Keycode key);
// The keyboard state indexed by virtual key: bit 7 held, bit 0 toggled (Caps Lock).
void SdlKeyboardState(std::uint8_t state[256]);
// Modifier keys as the seam reports them: 1 Ctrl, 2 Shift, 4 Alt.
unsigned SdlModifierKeys(Uint16 mod);
// The character Windows gives in WM_CHAR for a key SDL reports without text input (Return, Tab,
// Backspace, Escape, and Ctrl with a letter: 1 to 26), or 0.
std::uint8_t ControlCharacterOf(SDL_Keycode key, Uint16 mod);
