// Test support for TextEdit: a small bitmap font (letters 2 pixels of ink and 3 of advance, "W"
// 4 and 5, space 2; ascent 4, descent 1, no leading: lines 5 pixels high) in a resource file, a
// white canvas set to it, a scripted mouse and a settable tick count behind the event hooks.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/tests/font_test_support.h"
#include "memory_resources/memory_manager.h"
#include "toolbox_ui/event_hooks.h"
#include "toolbox_ui/scrap/scrap.h"
#include "toolbox_ui/tests/window_test_support.h"
#include "toolbox_ui/textedit/textedit.h"

namespace te_test {

constexpr SInt16 kFont = 3;
constexpr SInt16 kSize = 5;
constexpr int kLine = 5;

inline font_test::StrikeDef BlockStrike() {
  font_test::StrikeDef d{32, 'z', 4, 1, 0, {}};
  d.glyphs.push_back({' ', {"", "", "", "", ""}, 2});
  for (int c = 33; c <= 'z'; ++c) {
    if (c == 'W') {
      d.glyphs.push_back({c, {"####", "####", "####", "####", "...."}, 5});
    } else {
      d.glyphs.push_back({c, {"##", "##", "##", "##", ".."}, 3});
    }
  }
  d.glyphs.push_back({256, {"#.", ".#", "#.", ".#", ".."}, 3});
  return d;
}

inline std::int32_t& Ticks() {
  static std::int32_t ticks = 100000;
  return ticks;
}

class TextEditTest : public ::testing::Test {
 protected:
  wm_test::ScriptedMouse mouse;
  font_test::FontFile fonts_{{font_test::FontResource(kFont, kSize, BlockStrike())}};

  void SetUp() override {
    InitFonts();
    ClearRecordedSystemErrors();
    wm_test::InstallScriptedMouse(&mouse);
    TheToolboxEventHooks().tickCount = [] { return Ticks(); };
    Ticks() = 100000;
    teInsertMode = 1;
    orva_scrap_oublie();
    TEInit();
  }
  void TearDown() override {
    TheToolboxEventHooks() = ToolboxEventHooks{};
    orva_scrap_oublie();
  }

  // A record on the canvas with destination and view r.
  static TEHandle Record(const Rect& r, const char* text = "") {
    TEHandle h = TENew(&r, &r);
    TESetText(text, SInt32(std::strlen(text)), h);
    return h;
  }
};

// A canvas of its own, current, black on white, in the block font.
struct Canvas : font_test::TextCanvas {
  Canvas(int w, int h) : TextCanvas(w, h, kFont, kSize) {}
};

inline std::vector<int> Starts(TEHandle h) {
  std::vector<int> out;
  for (int i = 0; i <= (*h)->nLines; ++i) out.push_back(reinterpret_cast<UInt16*>(&(*h)->lineStarts[0])[i]);
  return out;
}

inline std::string Text(TEHandle h) { return std::string(*(*h)->hText, (*h)->teLength); }

inline std::pair<int, int> Sel(TEHandle h) { return {(*h)->selStart, (*h)->selEnd}; }

inline Rect R(int top, int left, int bottom, int right) { return wm_test::R(top, left, bottom, right); }

}  // namespace te_test
