/*
 * Translates SDL's key codes into Windows virtual keys and control characters. VirtualKeyOf is the
 * central table: key events use it directly, and SdlKeyboardState runs it over each held key to
 * build a Windows-style state array. ControlCharacterOf supplies the characters for which no text
 * input arrives, and SdlModifierKeys packs SDL's modifier mask into three bits.
 */
#include "shell/sdl/sdl_keys.h"

#include "shell/character_tables.h"

unsigned VirtualKeyOf(SDL_Keycode key) {
  // Windows numbers letters and digits by their ASCII capitals and digits: SDLK_c is two past
  // SDLK_a, so it gives 'A' + 2, which is 'C' or 67.
  if (key >= SDLK_a && key <= SDLK_z) return unsigned('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return unsigned('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return vk::F1 + unsigned(key - SDLK_F1);
  // SDL's codes for F13 and up do not follow F12 directly, so they need a range of their own: F14
  // gives vk::F1 + 13.
  if (key >= SDLK_F13 && key <= SDLK_F15) return vk::F1 + 12 + unsigned(key - SDLK_F13);
  // SDL places keypad 0 after keypad 9, so this range starts at 1 and the switch handles 0.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return vk::Numpad0 + 1 + unsigned(key - SDLK_KP_1);
  switch (key) {
    case SDLK_BACKSPACE:
      return vk::Back;
    case SDLK_TAB:
      return vk::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return vk::Return;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return vk::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return vk::Control;
    case SDLK_LALT:
    case SDLK_RALT:
      return vk::Menu;
    case SDLK_CAPSLOCK:
      return vk::Capital;
    case SDLK_ESCAPE:
      return vk::Escape;
    case SDLK_SPACE:
      return vk::Space;
    case SDLK_PAGEUP:
      return vk::Prior;
    case SDLK_PAGEDOWN:
      return vk::Next;
    case SDLK_END:
      return vk::End;
    case SDLK_HOME:
      return vk::Home;
    case SDLK_LEFT:
      return vk::Left;
    case SDLK_UP:
      return vk::Up;
    case SDLK_RIGHT:
      return vk::Right;
    case SDLK_DOWN:
      return vk::Down;
    case SDLK_INSERT:
      return vk::Insert;
    case SDLK_DELETE:
      return vk::Delete;
    case SDLK_HELP:
      return vk::Help;
    case SDLK_KP_0:
      return vk::Numpad0;
    case SDLK_KP_MULTIPLY:
      return vk::Multiply;
    case SDLK_KP_PLUS:
      return vk::Add;
    case SDLK_KP_MINUS:
      return vk::Subtract;
    case SDLK_KP_PERIOD:
      return vk::Decimal;
    case SDLK_KP_DIVIDE:
      return vk::Divide;
    case SDLK_KP_COMMA:
      return vk::Separator;
    case SDLK_SCROLLLOCK:
      return vk::Scroll;
    default:
      return 0;
  }
}

void SdlKeyboardState(std::uint8_t state[256]) {
  for (int i = 0; i < 256; ++i) state[i] = 0;
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  for (int sc = 0; keys != nullptr && sc < count; ++sc) {
    if (!keys[sc]) continue;
    // Goes through the current layout, so the state names the key as labelled, not by position.
    // Left and right Shift both land on vk::Shift.
    unsigned key = VirtualKeyOf(SDL_GetKeyFromScancode(SDL_Scancode(sc)));
    if (key != 0 && key < 256) state[key] |= 0x80;
  }
  // Or-ed in beside the held bit: Caps Lock switched on and held down reads 0x81.
  if (SDL_GetModState() & KMOD_CAPS) state[vk::Capital] |= 0x01;
}

unsigned SdlModifierKeys(Uint16 mod) {
  unsigned keys = 0;
  if (mod & KMOD_CTRL) keys |= 1;
  if (mod & KMOD_SHIFT) keys |= 2;
  if (mod & KMOD_ALT) keys |= 4;
  return keys;
}

std::uint8_t ControlCharacterOf(SDL_Keycode key, Uint16 mod) {
  // Ctrl+C gives 3. With Alt also down the letter gives 0, as Ctrl with Alt can be a layout's way
  // to type another character.
  if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT) && key >= SDLK_a && key <= SDLK_z) {
    return std::uint8_t(1 + (key - SDLK_a));
  }
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_TAB:
      return 9;
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_ESCAPE:
      return 27;
    default:
      return 0;
  }
}
