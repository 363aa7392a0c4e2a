// shell-demo: a small program on the layer that starts through the real entry, draws into the
// screen port, and logs on standard output every toolbox event it reads, one line each, so that
// an end-to-end test can drive it with injected input.
//
// Keys: 'q' quits through ExitToShell, 's' plays a half-second sound and logs how long SndPlay
// took, 'e' shows a system-error box, 'c' puts "Caf\x8E" CR "B" (Macintosh characters) in the
// demo's scrap and hands it to the clipboard, 'v' takes the clipboard into the scrap and logs it,
// 'p' paints 1000 small rectangles, each copied to the window on its own, and logs the time. With
// TOLKA_DEMO_DUMP set, the screen buffer is written there as a PPM image (through the palette)
// after the first drawing.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/grafport.h"
#include "graphics/pen.h"
#include "graphics/port_colors.h"
#include "graphics/shapes.h"
#include "graphics/text.h"
#include "memory_resources/memory_manager.h"
#include "memory_resources/system_error.h"
#include "platform/ticks.h"
#include "shell/application_entry.h"
#include "shell/clipboard_glue.h"
#include "shell/events.h"
#include "shell/exit_routines.h"
#include "shell/layer_init.h"
#include "shell/shell_state.h"
#include "shell/sound.h"
#include "shell/ui_hooks.h"
#include "tests/e2e/demo_log.h"

namespace {

void DrawTestCard() {
  SetPort(&defaultPort);
  Rect all = defaultPort.portRect;
  RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
  RGBForeColor(&white);
  PaintRect(&all);
  const RGBColor colours[] = {{0xFFFF, 0, 0}, {0, 0xFFFF, 0}, {0, 0, 0xFFFF}, {0, 0, 0}, {0x8000, 0x8000, 0x8000}};
  for (int i = 0; i < 5; ++i) {
    RGBForeColor(&colours[i]);
    Rect r{SInt16(40 + 60 * i), SInt16(40 + 90 * i), SInt16(90 + 60 * i), SInt16(120 + 90 * i)};
    PaintRect(&r);
  }
  RGBColor black{0, 0, 0};
  RGBForeColor(&black);
  Rect frame{10, 10, SInt16(all.bottom - 10), SInt16(all.right - 10)};
  FrameRect(&frame);
  // A line in a Windows font (through the host's font service), when the system has the face.
  SInt16 arial = 0;
  GetFNum("Arial", &arial);
  if (arial != 0) {
    TextFont(arial);
    TextSize(18);
    MoveTo(40, 400);
    DrawString("Tolka: caf\x8E, \x8Etoile");  // café, étoile in the Macintosh character set
    Log("text in font %d", int(UInt16(arial)));
  }
}

// A format-2 'snd ' resource: half a second of an 8-bit 11025 Hz tone.
Handle MakeSound() {
  constexpr int frames = 11025 / 2;
  std::vector<UInt8> s = {0, 2, 0, 0, 0, 0};  // format 2, reference count, no commands
  auto u32 = [&](std::uint32_t v) {
    for (int i = 3; i >= 0; --i) s.push_back(UInt8(v >> (8 * i)));
  };
  u32(0);
  u32(frames);
  u32(0x2B110000u);
  u32(0);
  u32(0);
  s.push_back(0);
  s.push_back(60);
  for (int i = 0; i < frames; ++i) s.push_back(((i / 12) & 1) ? 0xA0 : 0x60);
  Handle h = NewHandle(Size(s.size()));
  if (h != nullptr) std::memcpy(*h, s.data(), s.size());
  return h;
}

// The demo's private scrap (the Scrap Manager's stand-in): TEXT only.
std::string gScrap;

char* ScrapGetText(std::int32_t* length) {
  if (gScrap.empty()) return nullptr;
  Ptr p = NewPtr(Size(gScrap.size()));
  if (p == nullptr) return nullptr;
  std::memcpy(p, gScrap.data(), gScrap.size());
  *length = std::int32_t(gScrap.size());
  return p;
}

void ScrapPutText(const char* text, std::int32_t length) { gScrap.assign(text, std::size_t(length)); }

const char* EventName(SInt16 what) {
  switch (what) {
    case mouseDown:
      return "mouseDown";
    case mouseUp:
      return "mouseUp";
    case keyDown:
      return "keyDown";
    case keyUp:
      return "keyUp";
    case updateEvt:
      return "updateEvt";
    case activateEvt:
      return "activateEvt";
    default:
      return "other";
  }
}

}  // namespace

void RunGame(short, short) {
  GrafPtr port = nullptr;
  InitGraf(&port);
  TheShellUiHooks().scrapGetText = ScrapGetText;
  TheShellUiHooks().scrapPutText = ScrapPutText;
  // A resized virtual screen is a new, empty screen buffer: the card is drawn on it again.
  TheShellUiHooks().redrawDesktop = [] {
    DrawTestCard();
    DumpDemoScreen();
  };
  orva_enregistre_sortie([] { Log("exit routines ran"); });
  DrawTestCard();
  DumpDemoScreen();
  Log("ready");
  for (;;) {
    EventRecord e;
    if (!GetNextEvent(everyEvent, &e)) {
      orva_attente(1);
      continue;
    }
    if (e.what == mouseDown || e.what == mouseUp) {
      Log("%s h=%d v=%d modifiers=0x%04x", EventName(e.what), e.where.h, e.where.v, unsigned(UInt16(e.modifiers)));
    } else if (e.what == keyDown) {
      unsigned c = unsigned(e.message & 0xFF);
      Log("keyDown char=0x%02x modifiers=0x%04x", c, unsigned(UInt16(e.modifiers)));
      if (c == 'q') ExitToShell();
      if (c == 's') {
        Handle sound = MakeSound();
        auto start = std::chrono::steady_clock::now();
        OSErr result = SndPlay(nullptr, sound, false);
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        Log("sound result=%d ms=%" PRId64, int(result), std::int64_t(ms.count()));
        DisposHandle(sound);
      }
      if (c == 'e') orva_erreur_systeme("Erreur de d\xE9monstration");
      if (c == 'p') {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 1000; ++i) {
          RGBColor colour{UInt16(i * 97), UInt16(i * 31), UInt16(i * 61)};
          RGBForeColor(&colour);
          Rect r{SInt16(300 + i % 50), SInt16(400 + i % 80), SInt16(316 + i % 50), SInt16(416 + i % 80)};
          PaintRect(&r);
        }
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        Log("painted 1000 copies in %" PRId64 " ms", std::int64_t(ms.count()));
      }
      if (c == 'c') {
        gScrap = "Caf\x8E\rB";
        orva_exporte_presse_papiers();
        Log("scrap exported");
      }
      if (c == 'v') {
        orva_importe_presse_papiers();
        std::string hex;
        char byte[4];
        for (unsigned char b : gScrap) {
          std::snprintf(byte, sizeof byte, "%02x", b);
          hex += byte;
        }
        Log("scrap %s", hex.c_str());
      }
    } else {
      Log("%s", EventName(e.what));
    }
  }
}
