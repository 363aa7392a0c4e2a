// The translation tables between Windows input and the toolbox: virtual keys to key-down
// characters and to key-map codes, code page 1252 to the Macintosh character set and back.
#pragma once

#include <cstdint>

// Windows virtual-key codes the layer knows (values as in the Windows headers).
namespace vk {
constexpr unsigned Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12, Capital = 0x14,
                   Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24, Left = 0x25,
                   Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D, Delete = 0x2E, Help = 0x2F, Numpad0 = 0x60,
                   Multiply = 0x6A, Add = 0x6B, Separator = 0x6C, Subtract = 0x6D, Decimal = 0x6E, Divide = 0x6F,
                   F1 = 0x70, F15 = 0x7E, Scroll = 0x91;
}

// The character a WM_KEYDOWN of this virtual key posts, or 0 when it posts nothing.
std::uint8_t KeyDownCharacter(unsigned virtualKey);
// The toolbox key code of a virtual key for GetKeys, or -1 when the key is not reported.
int KeyMapCode(unsigned virtualKey);

// Code page 1252 to the Macintosh character set (keyboard input, clipboard import).
std::uint8_t WindowsToMac(std::uint8_t c);
// The Macintosh character set to code page 1252 (clipboard export).
std::uint8_t MacToWindows(std::uint8_t c);
