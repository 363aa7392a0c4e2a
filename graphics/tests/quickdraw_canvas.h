// Test support: a screen set up once, offscreen canvases erased to white, and their pixels as
// text pictures ('#' black 11, '.' white 226, 'o' the transparent 10, '?' anything else).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/drawing_bracket.h"
#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/palette.h"
#include "graphics/pen.h"
#include "graphics/picture_recorder.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/shapes.h"

namespace qd_test {

constexpr int kScreenWidth = 64;
constexpr int kScreenHeight = 48;

inline void EnsureScreen() {
  if (screenBufferId != 0) return;
  ThePortablePixelBuffers().SetWindowSize(kScreenWidth, kScreenHeight);
  Rect screen{0, 0, kScreenHeight, kScreenWidth};
  InitGrafScreen(&screen);
}

inline char Glyph(UInt8 p) {
  switch (p) {
    case 11:
      return '#';
    case 226:
      return '.';
    case 10:
      return 'o';
    default:
      return '?';
  }
}

// The pixels of rows 0..height-1, columns 0..width-1 of a port's buffer, one text row each.
inline std::string Picture(GrafPtr port, int width, int height) {
  const UInt8* bits = GetOffscreenBits(&port->portBits);
  const int stride = GetOffscreenStride(&port->portBits);
  std::string out;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) out += Glyph(bits[y * stride + x]);
    out += '\n';
  }
  return out;
}

inline std::string Rows(std::initializer_list<const char*> rows) {
  std::string out;
  for (const char* r : rows) {
    out += r;
    out += '\n';
  }
  return out;
}

struct Canvas {
  GrafPort port{};
  int width, height;
  Canvas(int w, int h) : width(w), height(h) {
    EnsureScreen();
    EXPECT_TRUE(NewOffscreenPort(&port, SInt16(w), SInt16(h)));
    EraseRect(&port.portRect);
  }
  ~Canvas() { DisposeOffscreenPort(&port); }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  std::string Text() { return Picture(&port, width, height); }
  UInt8 At(int x, int y) { return GetOffscreenBits(&port.portBits)[y * GetOffscreenStride(&port.portBits) + x]; }
  UInt8* Row(int y) { return GetOffscreenBits(&port.portBits) + y * GetOffscreenStride(&port.portBits); }
};

// A recorder that logs the opcodes it is given.
struct OpcodeLog : PictureRecorder {
  struct Entry {
    UInt16 opcode;
    std::vector<UInt8> data;
  };
  std::vector<Entry> entries;
  PictureRecorder* previous = nullptr;
  Handle picture = nullptr;
  OpcodeLog() { previous = SetPictureRecorder(this); }
  ~OpcodeLog() override { SetPictureRecorder(previous); }
  Handle Open(const Rect*) override {
    thePort->picSave = reinterpret_cast<Handle>(&picture);
    HidePen();
    return thePort->picSave;
  }
  void Close() override {
    thePort->picSave = nullptr;
    ShowPen();
  }
  void Kill(Handle) override {}
  void Record(UInt16 opcode, const void* data, Size length) override {
    const auto* p = static_cast<const UInt8*>(data);
    entries.push_back(Entry{opcode, std::vector<UInt8>(p, p + length)});
  }
  std::vector<UInt16> Opcodes() const {
    std::vector<UInt16> out;
    for (const Entry& e : entries) out.push_back(e.opcode);
    return out;
  }
  // Records on the current port without hiding the pen (as a picture being recorded while drawing).
  void Start() { thePort->picSave = reinterpret_cast<Handle>(&picture); }
  void Stop() { thePort->picSave = nullptr; }
};

}  // namespace qd_test
