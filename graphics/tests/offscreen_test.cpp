// Buffer identifiers, the slot table, new buffers, the drawing target and failures.
#include <gtest/gtest.h>

#include "graphics/pixel_driver.h"
#include "graphics/tests/quickdraw_canvas.h"
#include "memory_resources/system_error.h"

using namespace qd_test;

TEST(Offscreen, StridesAndFreshPixels) {
  EnsureScreen();
  struct Case {
    SInt16 width;
    SInt16 stride;
  } cases[] = {{1, 4}, {640, 640}, {641, 644}, {3, 4}, {5, 8}};
  // The stride is the width rounded up to a multiple of 4: 641 becomes 644, and 640 stays.
  for (const Case& c : cases) {
    GrafPort port{};
    ASSERT_TRUE(NewOffscreenPort(&port, c.width, 3));
    EXPECT_EQ(GetOffscreenStride(&port.portBits), c.stride) << c.width;
    // rowBytes holds the width with bit 15 set, not the stride: width 5 gives 0x8005 while its
    // rows are 8 bytes apart. Code that steps through rows must ask GetOffscreenStride.
    EXPECT_EQ(port.portBits.rowBytes, SInt16(UInt16(c.width) | 0x8000));
    EXPECT_EQ(port.portRect, (Rect{0, 0, 3, c.width}));
    EXPECT_EQ(port.portBits.bounds, port.portRect);
    const UInt8* bits = GetOffscreenBits(&port.portBits);
    // The padding is filled too: width 5 checks 8 * 3 = 24 bytes.
    for (int i = 0; i < c.stride * 3; ++i) ASSERT_EQ(bits[i], 10) << c.width << " at " << i;
    EXPECT_EQ(thePort, &port);
    EXPECT_EQ(drawBits, bits);
    EXPECT_EQ(drawStride, c.stride);
    DisposeOffscreenPort(&port);
  }
}

TEST(Offscreen, IdentifiersNameSlots) {
  EXPECT_TRUE(NamesBuffer(1));
  // Identifiers are odd: 2002, 0 and 64 fail as even numbers, and 2003 is odd but past the last
  // one, 2001.
  EXPECT_TRUE(NamesBuffer(2001));
  EXPECT_FALSE(NamesBuffer(2002));
  EXPECT_FALSE(NamesBuffer(2003));
  EXPECT_FALSE(NamesBuffer(0));
  EXPECT_FALSE(NamesBuffer(64));
  EXPECT_EQ(LookupOffscreenSlot(2003), nullptr);
  int dummy = 0;
  BitMap real{reinterpret_cast<Ptr>(&dummy), 0, {0, 0, 0, 0}};  // a real address names no buffer
  EXPECT_EQ(GetOffscreenBits(&real), nullptr);
  EXPECT_EQ(GetOffscreenStride(&real), 0);
}

TEST(Offscreen, FreeingLastShrinksAndHolesAreReused) {
  EnsureScreen();
  // Slots may already be taken, by the screen for one, so the counts below are relative to this.
  const int base = OffscreenSlotCount();
  GrafPort a{}, b{}, c{};
  ASSERT_TRUE(NewOffscreenPort(&a, 4, 4));
  ASSERT_TRUE(NewOffscreenPort(&b, 4, 4));
  ASSERT_TRUE(NewOffscreenPort(&c, 4, 4));
  EXPECT_EQ(OffscreenSlotCount(), base + 3);
  const std::uintptr_t idB = BufferIdOf(b.portBits.baseAddr);
  // Neighbouring slots have identifiers 2 apart, which keeps them odd.
  EXPECT_EQ(idB, BufferIdOf(a.portBits.baseAddr) + 2);
  DisposeOffscreenPort(&b);  // a hole
  EXPECT_EQ(OffscreenSlotCount(), base + 3);
  EXPECT_EQ(LookupOffscreenSlot(idB), nullptr);
  GrafPort d{};
  // The new port fills the hole rather than growing the table, so an identifier kept from b would
  // now name d's pixels.
  ASSERT_TRUE(NewOffscreenPort(&d, 4, 4));
  EXPECT_EQ(BufferIdOf(d.portBits.baseAddr), idB);
  DisposeOffscreenPort(&c);  // the last slot: the table shrinks
  EXPECT_EQ(OffscreenSlotCount(), base + 2);
  // d sits in b's old slot, now the last, so freeing d and then a shrinks the table one step at a
  // time back to base.
  DisposeOffscreenPort(&d);
  DisposeOffscreenPort(&a);
  EXPECT_EQ(OffscreenSlotCount(), base);
  EXPECT_EQ(ThePortablePixelBuffers().LiveBuffers(), base);
}

TEST(Offscreen, CreationFailureLeavesPortWithoutBuffer) {
  // The screen has to exist before the failure is armed, or its own buffer could be the creation
  // that fails.
  EnsureScreen();
  ClearRecordedSystemErrors();
  ThePortablePixelBuffers().FailNextCreations(1);
  GrafPort port{};
  EXPECT_FALSE(NewOffscreenPort(&port, 8, 8));
  EXPECT_EQ(port.portBits.baseAddr, nullptr);
  ASSERT_FALSE(RecordedSystemErrors().empty());
  EXPECT_EQ(RecordedSystemErrors().back(), "Impossible d'allouer le tampon offscreen via WING");
  // Drawing into it goes to the screen buffer's pixels but is not copied to the window.
  SetPort(&port);
  EXPECT_EQ(drawBits, GetOffscreenBits(&screenBits));
  // Emptied after SetPort, so that a copy found below could only come from PaintRect.
  ThePortablePixelBuffers().ClearCopies();
  Rect r{0, 0, 2, 2};
  PaintRect(&r);
  EXPECT_TRUE(ThePortablePixelBuffers().Copies().empty());
  DisposeOffscreenPort(&port);
  // Disposing of the current port clears thePort, which would otherwise point at a dead local.
  EXPECT_EQ(thePort, nullptr);
}

TEST(Offscreen, SaveAndRestoreBits) {
  Canvas canvas(6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) canvas.Row(y)[x] = UInt8(20 + y * 6 + x);
  // Right and bottom are exclusive: columns 1 to 3 and rows 1 to 2 make 6 pixels, plus 8 bytes.
  // RestoreBits gets only the block, so the block itself must say where the pixels go.
  SInt32 size = SaveBitsSize(1, 1, 4, 3);
  EXPECT_EQ(size, 3 * 2 + 8);
  std::vector<UInt8> saved(std::size_t(size), 0);
  SaveBits(1, 1, 4, 3, saved.data());
  Rect all = canvas.port.portRect;
  EraseRect(&all);
  RestoreBits(saved.data());
  EXPECT_EQ(canvas.At(1, 1), 20 + 7);
  EXPECT_EQ(canvas.At(3, 2), 20 + 15);
  EXPECT_EQ(canvas.At(4, 2), 226);
  EXPECT_EQ(canvas.At(1, 3), 226);
  EXPECT_EQ(GetPixel(3, 2), 20 + 15);
  EXPECT_EQ(GetPixel(-1, 0), 0);
  // CopyRow in both overlapping directions.
  for (int x = 0; x < 6; ++x) canvas.Row(0)[x] = UInt8(30 + x);
  // Here the right column is inclusive: columns 0 to 3 move to 2 to 5. Copying left to right would
  // reread 30 and 31 after they were written and end in 30, 31 instead of 32, 33.
  CopyRow(0, 0, 3, 2, 0);
  EXPECT_EQ(std::vector<UInt8>(canvas.Row(0), canvas.Row(0) + 6), (std::vector<UInt8>{30, 31, 30, 31, 32, 33}));
  // The opposite overlap, columns 2 to 5 onto 0 to 3, would go wrong if copied right to left.
  CopyRow(2, 0, 5, 0, 0);
  EXPECT_EQ(std::vector<UInt8>(canvas.Row(0), canvas.Row(0) + 6), (std::vector<UInt8>{30, 31, 32, 33, 32, 33}));
}
