// Windows cursors from the layer: the standard set, and cursors built from a record's planes.
#include "shell/cursors.h"

#include <gtest/gtest.h>

#include "shell/win32/cursors_win32.h"
#include "shell/win32/win32.h"

namespace {

TEST(Win32Cursors, StandardCursorsAllExistAndDiffer) {
  const HostStandardCursor all[] = {
      HostStandardCursor::Arrow,    HostStandardCursor::IBeam,    HostStandardCursor::Cross,
      HostStandardCursor::Wait,     HostStandardCursor::SizeWE,   HostStandardCursor::SizeNS,
      HostStandardCursor::SizeNWSE, HostStandardCursor::SizeNESW, HostStandardCursor::Icon};
  for (HostStandardCursor c : all) EXPECT_NE(Win32StandardCursor(c), nullptr) << int(c);
  // A predefined cursor is a shared resource, so loading it again gives the same handle and the
  // two can be compared.
  EXPECT_EQ(Win32StandardCursor(HostStandardCursor::Arrow), LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_EQ(Win32StandardCursor(HostStandardCursor::Wait), LoadCursorA(nullptr, IDC_WAIT));
  EXPECT_NE(Win32StandardCursor(HostStandardCursor::Arrow), Win32StandardCursor(HostStandardCursor::IBeam));
}

TEST(Win32Cursors, RecordsBecomeCursorsWithTheirHotSpot) {
  std::int16_t width = 0, height = 0;
  // The planes are built at the size the system reports, which may be larger than the record's 16
  // x 16.
  Win32CursorSize(&width, &height);
  ASSERT_GE(width, 16);
  ASSERT_GE(height, 16);
  Cursor record{};
  for (int row = 0; row < 16; ++row) {
    // Each two-byte row has four pixels set in both data and mask, four in the mask only, four in
    // neither, and four in the mask only.
    record.data[2 * row] = 0xF0;
    record.mask[2 * row] = 0xFF;
    record.mask[2 * row + 1] = 0x0F;
  }
  CursorPlanes planes;
  planes.width = width;
  planes.height = height;
  BuildCursorPlanes(record, &planes);
  const HostCursorImage image{planes.andPlane.data(), planes.xorPlane.data(), planes.width, planes.height, 5, 7};
  HostCursor made = Win32CreateCursor(&image);
  ASSERT_NE(made, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(static_cast<HCURSOR>(made), &info));
  // False marks a cursor; an icon's hot spot would be its centre instead of the 5, 7 given above.
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 5u);
  EXPECT_EQ(info.yHotspot, 7u);
  // GetIconInfo makes new bitmaps that the caller has to delete; the colour one is null for a
  // black-and-white cursor.
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  Win32SetCursor(made);
  // A cursor must not be destroyed while it is in use, so it is taken off first.
  Win32SetCursor(nullptr);
  Win32DestroyCursor(made);

  // The planes are the same valid ones as before, so only the 12 x 16 size can explain the null
  // expected here.
  const HostCursorImage odd{planes.andPlane.data(), planes.xorPlane.data(), 12, 16, 0, 0};
  EXPECT_EQ(Win32CreateCursor(&odd), nullptr);
  EXPECT_EQ(Win32CreateCursor(nullptr), nullptr);
}

}  // namespace
