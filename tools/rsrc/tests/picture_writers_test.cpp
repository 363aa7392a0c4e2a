// The picture and icon writers, read back by the layer's own drawing code: PICT from drawing
// operations and from PNGs, cicn through its mask, ICON, SICN and PAT# bytes, and their faults.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <string>

#include "compiled_resources.h"
#include "graphics/color_icon.h"
#include "graphics/grafport.h"
#include "graphics/offscreen.h"
#include "graphics/picture.h"
#include "graphics/portable_pixel_buffers.h"
#include "graphics/shapes.h"
#include "tools/rsrc/source_error.h"

namespace {

// An offscreen port that the tests draw into and read back as text. EraseRect and DrawPicture take
// no port argument, so they rely on this one being current after the constructor. The destructor
// gives the port's storage back.
struct Canvas {
  GrafPort port{};
  int w, h;
  Canvas(int width, int height) : w(width), h(height) {
    // The screen is global and shared by the tests in this process, so the first canvas sets it up
    // and later ones find a nonzero id. A Rect lists top, left, bottom, right: {0, 0, 48, 64} is
    // 64 wide and 48 high.
    if (screenBufferId == 0) {
      ThePortablePixelBuffers().SetWindowSize(64, 48);
      Rect screen{0, 0, 48, 64};
      InitGrafScreen(&screen);
    }
    EXPECT_TRUE(NewOffscreenPort(&port, SInt16(w), SInt16(h)));
    EraseRect(&port.portRect);
  }
  ~Canvas() { DisposeOffscreenPort(&port); }
  // Rows lie a stride apart, which need not equal the width. Nothing checks x and y, so callers
  // keep them inside the canvas.
  UInt8 At(int x, int y) const { return GetOffscreenBits(&port.portBits)[y * GetOffscreenStride(&port.portBits) + x]; }
  // '#' black, '.' white, 'r' red, 'b' blue, '?' anything else.
  std::string Text() const {
    std::string out;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Pixels are colour table indices. A colour matched to some other entry shows up as '?'
        // and fails the comparison, even if it would look much the same.
        const UInt8 p = At(x, y);
        out += p == 11 ? '#' : p == 226 ? '.' : p == 191 ? 'r' : p == 16 ? 'b' : '?';
      }
      out += '\n';
    }
    return out;
  }
};

// The handle holds a copy of the bytes and belongs to the caller, who frees it with DisposHandle.
Handle ToHandle(const Bytes& b) {
  Handle h = NewHandle(Size(b.size()));
  std::memcpy(*h, b.data(), b.size());
  return h;
}

// A 4 x 3 RGBA PNG: red, blue, black, transparent in every row.
void WriteSmallPng(const TempFolder& folder) {
  std::uint8_t pixels[4 * 3 * 4] = {};
  for (int y = 0; y < 3; ++y) {
    // The last pixel has a near-black colour but alpha 0, so it tells apart code that reads the
    // alpha from code that matches colour alone.
    const std::uint8_t row[16] = {255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 0, 255, 9, 9, 9, 0};
    std::memcpy(pixels + y * 16, row, 16);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = 4;
  image.height = 3;
  image.format = PNG_FORMAT_RGBA;
  // A failed ASSERT_TRUE returns from this helper alone; the calling test carries on.
  ASSERT_TRUE(png_image_write_to_file(&image, (folder / "small.png").c_str(), 0, pixels, 0, nullptr));
}

TEST(PictureWriters, DrawingOperationsDrawAsWritten) {
  TempFolder folder;
  OpenedSource file(R"(resources:
  - type: PICT
    id: 1
    frame: [0, 0, 6, 12]
    ops:
      - {op: fore_color, color: red}
      - {op: rect, verb: paint, rect: [1, 1, 3, 5]}
      - {op: fore_color, color: black}
      - {op: pen_size, size: [2, 1]}
      - {op: rect, verb: frame, rect: [0, 6, 6, 12]}
      - {op: pen_size, size: [1, 1]}
      - {op: line, from: [0, 5], to: [4, 5]}
      - {op: rgb_fore_color, rgb: [0, 0, 65535]}
      - {op: fill_pattern, pattern: [0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0]}
      - {op: rect, verb: fill, rect: [2, 8, 4, 10]}
      - {op: text, at: [1, 5], text: "é", font: 0, size: 9}
)",
                    folder);
  const Bytes data = file.Get("PICT", 1);
  ASSERT_GT(data.size(), 40u);
  // The picture opens with its own size in 2 bytes, then 8 bytes of frame. Bytes 10 to 13 are the
  // version opcode 0x0011 and 0x02FF, which mark a version 2 picture.
  EXPECT_EQ((data[0] << 8 | data[1]), int(data.size()));
  EXPECT_EQ(data[10], 0x00);
  EXPECT_EQ(data[11], 0x11);
  EXPECT_EQ(data[12], 0x02);
  EXPECT_EQ(data[13], 0xFF);
  // The text's LongText opcode with its Mac Roman byte, then the end.
  const std::size_t n = data.size();
  // 0x00FF is the opcode that ends the picture.
  EXPECT_EQ(data[n - 2], 0x00);
  EXPECT_EQ(data[n - 1], 0xFF);
  // Opcode 0x0028, then v = 5, h = 1, a length of 1 and the letter. `at: [1, 5]` is thus
  // horizontal first, unlike the rects, which start with the top. The explicit length 8 is needed
  // because the pattern holds zero bytes.
  EXPECT_NE(std::string(data.begin(), data.end()).find(std::string("\x00\x28\x00\x05\x00\x01\x01\x8E", 8)),
            std::string::npos);
  Canvas c(12, 6);
  Handle h = ToHandle(data);
  const Rect dst{0, 0, 6, 12};
  DrawPicture(reinterpret_cast<PicHandle>(h), &dst);
  DisposHandle(h);
  // The 2 by 1 pen gives the frame sides two columns wide but a top and bottom one row high. The
  // line covers columns 0 to 4 of row 5. The fill spans rows 2 and 3, but its pattern alternates
  // full and empty rows, so row 2 is blue and row 3 white.
  EXPECT_EQ(c.Text(), "......######\n.rrrr.##..##\n.rrrr.##bb##\n......##..##\n......##..##\n#####.######\n");
}

TEST(PictureWriters, APngBecomesAPixelMapAndACicnWithItsMask) {
  TempFolder folder;
  WriteSmallPng(folder);
  OpenedSource file(R"(resources:
  - {type: PICT, id: 2, png: small.png}
  - {type: cicn, id: 3, png: small.png}
  - type: PICT
    id: 4
    frame: [0, 0, 5, 8]
    ops:
      - {op: pixels, png: small.png, at: [3, 1]}
)",
                    folder);
  {
    Canvas c(4, 3);
    Handle h = ToHandle(file.Get("PICT", 2));
    const Rect dst{0, 0, 3, 4};
    DrawPicture(reinterpret_cast<PicHandle>(h), &dst);
    DisposHandle(h);
    // Transparent PNG pixels are index 10 in a picture, which the colour table brings to black.
    EXPECT_EQ(c.Text(), "rb##\nrb##\nrb##\n");
  }
  {
    Canvas c(8, 5);
    Handle h = ToHandle(file.Get("PICT", 4));
    const Rect dst{0, 0, 5, 8};
    DrawPicture(reinterpret_cast<PicHandle>(h), &dst);
    DisposHandle(h);
    // `at: [3, 1]` moves the image 3 columns right and 1 row down; the rest of the frame stays
    // white.
    EXPECT_EQ(c.Text(), "........\n...rb##.\n...rb##.\n...rb##.\n........\n");
  }
  {
    Canvas c(4, 3);
    const Bytes data = file.Get("cicn", 3);
    CIconHandle icon = ParseCIcon(data.data(), Size(data.size()));
    ASSERT_NE(icon, nullptr);
    const Rect r{0, 0, 3, 4};
    PlotCIcon(&r, icon);
    // The mask keeps the destination where the PNG is transparent; the one-bit icon is dark.
    EXPECT_EQ(c.Text(), "rb#.\nrb#.\nrb#.\n");
    // The mask bits follow the header, and the one-bit icon follows the mask. A 4-pixel row is
    // padded to 2 bytes, so 3 mask rows take 6 bytes and the icon starts at offset 6.
    const UInt8* bits = reinterpret_cast<const UInt8*>(*icon) + kCIconHeaderSize;
    EXPECT_EQ(bits[0], 0xE0);      // mask row 0: 1110
    EXPECT_EQ(bits[6 + 0], 0xE0);  // icon row 0: red, blue and black are all dark
    DisposCIcon(icon);
  }
}

TEST(PictureWriters, OneBitIconsAndPatternsFromTextPictures) {
  TempFolder folder;
  std::string icon, small;
  // The picture lines must be indented deeper than their `image` key for the YAML block to hold
  // them. The SICN rows below need 10 spaces because they sit in a list item.
  for (int y = 0; y < 32; ++y) icon += "        " + std::string(y == 0 ? "#" : ".") + std::string(31, '.') + "\n";
  for (int y = 0; y < 16; ++y) small += "          " + std::string(15, '.') + (y == 15 ? "#" : ".") + "\n";
  OpenedSource file("resources:\n  - type: ICON\n    id: 5\n    image: |\n" + icon +
                        "  - type: SICN\n    id: 6\n    images:\n      - |\n" + small +
                        "  - type: PAT#\n    id: 7\n    patterns:\n      - |\n"
                        "          #.......\n          ........\n          ........\n          ........\n"
                        "          ........\n          ........\n          ........\n          .......#\n",
                    folder);
  const Bytes ic = file.Get("ICON", 5);
  // 32 rows of 4 bytes. The one black pixel at the top left is the high bit of byte 0.
  ASSERT_EQ(ic.size(), 128u);
  EXPECT_EQ(ic[0], 0x80);
  const Bytes sicn = file.Get("SICN", 6);
  // 16 rows of 2 bytes, with the black pixel at the bottom right in the low bit of the last byte.
  ASSERT_EQ(sicn.size(), 32u);
  EXPECT_EQ(sicn[31], 0x01);
  const Bytes pat = file.Get("PAT#", 7);
  // A 2-byte pattern count and one pattern of 8 bytes, which therefore starts at byte 2 and ends
  // at byte 9.
  ASSERT_EQ(pat.size(), 10u);
  EXPECT_EQ(pat[1], 1);
  EXPECT_EQ(pat[2], 0x80);
  EXPECT_EQ(pat[9], 0x01);
}

TEST(PictureWriters, FaultsAreNamed) {
  TempFolder folder;
  struct Bad {
    std::string source;
    const char* message;
  } cases[] = {
      {"resources:\n  - {type: PICT, id: 1}\n", "either 'png' or 'ops'"},
      {"resources:\n  - {type: PICT, id: 1, frame: [0, 0, 1, 1], ops: [{op: spiral}]}\n", "unknown operation"},
      {"resources:\n  - {type: PICT, id: 1, frame: [0, 0, 1, 1], ops: [{op: rect, verb: paint}]}\n", "rect"},
      {"resources:\n  - {type: PICT, id: 1, frame: [0, 0, 1, 1], ops: [{op: pen_pattern, pattern: [1, 2]}]}\n",
       "8 bytes"},
      {"resources:\n  - {type: PICT, id: 1, frame: [0, 0, 1, 1], ops: [{op: rect, verb: smear, rect: [0, 0, 1, 1]}]}\n",
       "verb"},
      {"resources:\n  - {type: PICT, id: 1, frame: [0, 0, 1, 1], ops: [{op: line, from: [0, 0], to: [1, 1], x: 1}]}\n",
       "x"},
      {"resources:\n  - {type: cicn, id: 1, png: missing.png}\n", "missing.png"},
      {"resources:\n  - type: SICN\n    id: 1\n    images:\n      - |\n        ##\n", "characters instead of 16"},
      {"resources:\n  - type: PAT#\n    id: 1\n    patterns: []\n", "at least one pattern"},
  };
  // Each source must end in a SourceError whose text holds the given words. A source that compiles
  // is reported by ADD_FAILURE and the loop goes on, while an exception of another type leaves the
  // loop and fails the test.
  for (const Bad& bad : cases) {
    try {
      CompileResourceText(bad.source, folder / "test.yaml");
      ADD_FAILURE() << "accepted: " << bad.source;
    } catch (const SourceError& e) {
      // what() is the bare message; the file and position that Format adds appear in the failure
      // output and are not compared.
      EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.Format() << "\n" << bad.source;
    }
  }
}

}  // namespace
