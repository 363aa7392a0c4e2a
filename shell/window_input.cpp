// The portable half of the window procedure's input messages, and the mouse and keyboard
// queries built on the state it keeps.
#include <cstdlib>
#include <cstring>

#include "graphics/grafport.h"
#include "platform/host.h"
#include "platform/ticks.h"
#include "shell/character_tables.h"
#include "shell/cursors.h"
#include "shell/events.h"
#include "shell/host_callbacks.h"
#include "shell/idle_wait.h"
#include "shell/screen_dump.h"
#include "shell/shell_state.h"
#include "shell/ui_hooks.h"

namespace {

// Turns host mouse and keyboard messages into toolbox events and answers polling queries from the
// same state. Handlers store the pointer position and button bits here before they post, so the
// position source finds them current. Button handles a pending message before it reads the bits,
// and StillDown and the double-click wait are built on it.
ShellInputState gInput;
std::int16_t gScrollH = 0;
std::int16_t gScrollV = 0;
// Serves event positions only, since GetMouse bypasses it. It is never null:
// SetMousePositionSource puts the default back when given null.
MousePositionSource gMouseSource = orva_position_souris_globale;

void SetMouse(std::int16_t x, std::int16_t y) {
  gInput.mouseH = x;
  gInput.mouseV = y;
}

}  // namespace

ShellInputState& TheShellInputState() { return gInput; }

// The installed position source survives a reset.
void ResetInputState() {
  gInput = ShellInputState{};
  gScrollH = gScrollV = 0;
}

void ShellSetScrollOffsets(std::int16_t horizontal, std::int16_t vertical) {
  gScrollH = horizontal;
  gScrollV = vertical;
}

void ShellScrollOffsets(std::int16_t* horizontal, std::int16_t* vertical) {
  if (horizontal != nullptr) *horizontal = gScrollH;
  if (vertical != nullptr) *vertical = gScrollV;
}

// Vertical scrolling applies only below the menu bar, which stays fixed. With a menu bottom of 20
// and a vertical offset of 100, v 20 stays 20 but v 21 becomes 121. The horizontal offset applies
// everywhere.
Point orva_position_souris_globale() {
  Point p;
  p.h = std::int16_t(gInput.mouseH + gScrollH);
  std::int16_t menuBottom = TheShellUiHooks().menuBarBottom != nullptr ? TheShellUiHooks().menuBarBottom() : 0;
  p.v = gInput.mouseV > menuBottom ? std::int16_t(gInput.mouseV + gScrollV) : gInput.mouseV;
  return p;
}

MousePositionSource SetMousePositionSource(MousePositionSource source) {
  MousePositionSource previous = gMouseSource;
  gMouseSource = source != nullptr ? source : orva_position_souris_globale;
  return previous;
}

SInt16 orva_modificateurs() {
  SInt16 m = activeFlag;
  if (gInput.buttons != 0) m |= btnState;
  unsigned keys = TOLKA_HOST_HAS(modifierKeys) ? theHost->modifierKeys() : 0;
  if (keys & 1) m |= cmdKey;
  if (keys & 2) m |= shiftKey;
  if (keys & 4) m |= optionKey;
  return m;
}

// The where field of posted events comes from the installed source.
Point orva_position_evenement() { return gMouseSource(); }

// Posts only when the stored bit changes, so a repeated press or release moves the pointer but
// adds no event.
void ShellMouseButton(int button, bool down, std::int16_t x, std::int16_t y) {
  SetMouse(x, y);
  std::uint8_t bit = button == kShellRightButton ? 2 : 1;
  if (down && (gInput.buttons & bit) == 0) {
    gInput.buttons |= bit;
    PostEvent(mouseDown, 0);
  } else if (!down && (gInput.buttons & bit) != 0) {
    gInput.buttons &= std::uint8_t(~bit);
    PostEvent(mouseUp, 0);
  }
}

// Catches up with button changes that no button message reported: if bit 1 is stored but
// buttonsHeld is 0, the bit is cleared and a mouseUp posted.
void ShellMouseMoved(std::int16_t x, std::int16_t y, unsigned buttonsHeld) {
  SetMouse(x, y);
  orva_mise_a_jour_curseur();
  for (std::uint8_t bit : {std::uint8_t(1), std::uint8_t(2)}) {
    bool held = (buttonsHeld & bit) != 0;
    bool known = (gInput.buttons & bit) != 0;
    if (held == known) continue;
    if (held) {
      gInput.buttons |= bit;
      PostEvent(mouseDown, 0);
    } else {
      gInput.buttons &= std::uint8_t(~bit);
      PostEvent(mouseUp, 0);
    }
  }
}

void ShellKeyDown(unsigned virtualKey) {
  if (virtualKey == vk::Control) {
    gInput.controlDown = true;
    return;
  }
  if (virtualKey == vk::F1 + 11) {  // F12
    // Without a dump path, F12 goes on to the character lookup like other keys.
    if (const char* path = ScreenDumpPath()) {
      DumpScreenBuffer(path);
      return;
    }
  }
  if (std::uint8_t c = KeyDownCharacter(virtualKey)) PostEvent(keyDown, c);
}

void ShellKeyUp(unsigned virtualKey) {
  if (virtualKey == vk::Control) gInput.controlDown = false;
  PostEvent(keyUp, virtualKey == vk::Control ? 17 : 0);
}

void ShellCharacter(std::uint8_t character) {
  // With Control down, letters arrive as codes 1 to 26; adding 64 restores the capital, so 1
  // becomes 65, 'A'.
  if (gInput.controlDown && character <= 26) character = std::uint8_t(character + 64);
  PostEvent(keyDown, WindowsToMac(character));
}

void ShellMenuShortcut(std::uint8_t character) {
  ShellUiHooks& hooks = TheShellUiHooks();
  Rect title;
  // The mask clears bit 0x20, so 'f' (0x66) looks up 'F' (0x46).
  if (hooks.menuTitleRect == nullptr || !hooks.menuTitleRect(std::uint8_t(character & 0xDF), &title)) return;
  ShellInputState saved = gInput;
  // The pointer is moved to the title's centre just for the two posts, then put back.
  SetMouse(std::int16_t((title.left + title.right) / 2), std::int16_t((title.top + title.bottom) / 2));
  PostEvent(mouseDown, 0);
  PostEvent(mouseUp, 0);
  gInput.mouseH = saved.mouseH;
  gInput.mouseV = saved.mouseV;
}

SInt16 Button() {
  // The button changes only with a message: with none, a loop that only asks waits here.
  if (!orva_traite_message()) orva_attente_inactive();
  return gInput.buttons;
}

// A queued mouseUp means the original press has ended, even if the button is down again.
bool StillDown() {
  if (Button() == 0) return false;
  EventRecord e;
  return !EventAvail(mUpMask, &e);
}

void GetMouse(Point* mouseLoc) {
  if (mouseLoc == nullptr) return;
  *mouseLoc = orva_position_souris_globale();
  GlobalToLocal(mouseLoc);
}

void GetKeys(KeyMap theKeys) {
  std::memset(theKeys, 0, sizeof(UInt32) * 4);
  std::uint8_t state[256] = {};
  if (TOLKA_HOST_HAS(keyboardState)) theHost->keyboardState(state);
  auto* bytes = reinterpret_cast<std::uint8_t*>(theKeys);
  for (unsigned key = 0; key < 256; ++key) {
    int code = KeyMapCode(key);
    if (code < 0) continue;
    // Caps Lock reports its toggle bit, other keys their held bit.
    bool on = key == vk::Capital ? (state[key] & 1) != 0 : (state[key] & 0x80) != 0;
    if (!on) continue;
    // The classic big-endian key map, held as four native 32-bit integers.
    int byte = 4 * (code >> 5) + 3 - ((code >> 3) & 3);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    byte = 4 * (code >> 5) + ((code >> 3) & 3);
#endif
    // Code 55 sets bit 7 of byte 5 on a little-endian machine and of byte 6 on a big-endian one:
    // the same bit of the second integer.
    bytes[byte] |= std::uint8_t(1u << (code & 7));
  }
}

// States: 0 first press still held, 1 release awaited, 2 second press awaited, 3 double click.
bool orva_attend_double_clic() {
  std::int32_t deadline = TickCount() + GetDblTime();
  int state = Button() == 0 ? 1 : 0;
  Point start;
  GetMouse(&start);
  while (!TicksReached(TickCount(), deadline, 0) && state != 3) {
    bool down = Button() != 0;
    if (state == 0 && down) {
      state = 1;
    } else if (state == 1 && !down) {
      state = 2;
    } else if (state == 2 && down) {
      state = 3;
    }
    Point now;
    GetMouse(&now);
    // Moving 5 across and 4 down totals 9 and gives up at once, leaving queued clicks in place; a
    // timeout or a double click flushes them.
    if (std::abs(now.h - start.h) + std::abs(now.v - start.v) > 8) return false;
  }
  FlushEvents(mDownMask | mUpMask, 0);
  return state == 3;
}
