// The bounded reader: values in either byte order, and a read that does not fit fails for good
// without moving or reading past the end.
#include "memory_resources/byte_reader.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr std::array<UInt8, 8> kBytes = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0};

}  // namespace

TEST(ByteReader, ReadsBigAndLittleEndianFields) {
  ByteReader big{std::span<const UInt8>(kBytes)};
  EXPECT_EQ(big.U8(), 0x12);
  EXPECT_EQ(big.U16(), 0x3456);
  EXPECT_EQ(big.U24(), 0x789ABCu);
  EXPECT_EQ(big.S16(), SInt16(0xDEF0));
  EXPECT_TRUE(big.Ok());
  EXPECT_EQ(big.Remaining(), 0u);

  ByteReader little{std::span<const UInt8>(kBytes), ByteOrder::little};
  EXPECT_EQ(little.U16(), 0x3412);
  EXPECT_EQ(little.U32(), 0xBC9A7856u);
  EXPECT_EQ(little.S16(), SInt16(0xF0DE));
  EXPECT_TRUE(little.Ok());

  ByteReader signedWords{std::span<const UInt8>(kBytes)};
  signedWords.Skip(4);
  EXPECT_EQ(signedWords.S32(), SInt32(0x9ABCDEF0u));
  EXPECT_EQ(signedWords.Position(), 8u);
}

TEST(ByteReader, AReadPastTheEndFailsForGoodAndReturnsZero) {
  struct Case {
    const char* name;
    std::size_t skip;
    int width;  // bytes of the read that must fail
  };
  const Case cases[] = {{"U8 at the end", 8, 1},
                        {"U16 one short", 7, 2},
                        {"U24 two short", 6, 3},
                        {"U32 one short", 5, 4},
                        {"U32 of an empty reader", 8, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ByteReader r{std::span<const UInt8>(kBytes)};
    r.Skip(c.skip);
    ASSERT_TRUE(r.Ok());
    const UInt32 v = c.width == 1 ? r.U8() : c.width == 2 ? r.U16() : c.width == 3 ? r.U24() : r.U32();
    EXPECT_EQ(v, 0u);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Position(), c.skip);  // nothing consumed
    // Once failed, even a read that would fit gives zero: a record is trusted only whole.
    r.Seek(0);
    EXPECT_EQ(r.U8(), 0);
    EXPECT_FALSE(r.Ok());
  }
}

TEST(ByteReader, SkipSeekAndBytesAreBounded) {
  ByteReader r{std::span<const UInt8>(kBytes)};
  r.Seek(8);  // the end itself is a position
  EXPECT_TRUE(r.Ok());
  r.Seek(9);
  EXPECT_FALSE(r.Ok());

  ByteReader s{std::span<const UInt8>(kBytes)};
  s.Skip(SIZE_MAX);  // no wrap-around
  EXPECT_FALSE(s.Ok());

  ByteReader b{std::span<const UInt8>(kBytes)};
  const std::span<const UInt8> three = b.Bytes(3);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[2], 0x56);
  EXPECT_TRUE(b.Bytes(6).empty());
  EXPECT_FALSE(b.Ok());
}

TEST(ByteReader, SubAndFromReadOnlyTheirPart) {
  ByteReader r{std::span<const UInt8>(kBytes), ByteOrder::little};
  ByteReader part = r.Sub(3);
  EXPECT_EQ(r.Position(), 3u);
  EXPECT_EQ(part.Order(), ByteOrder::little);
  EXPECT_EQ(part.U16(), 0x3412);
  EXPECT_EQ(part.U16(), 0);  // one byte left in the part, though the whole has more
  EXPECT_FALSE(part.Ok());
  EXPECT_TRUE(r.Ok());

  ByteReader tooLong = r.Sub(6);
  EXPECT_FALSE(tooLong.Ok());
  EXPECT_FALSE(r.Ok());

  const ByteReader whole{std::span<const UInt8>(kBytes)};
  ByteReader tail = whole.From(6);
  EXPECT_EQ(tail.U16(), 0xDEF0);
  EXPECT_TRUE(tail.Ok());
  EXPECT_FALSE(whole.From(9).Ok());
  EXPECT_TRUE(whole.From(8).Ok());
}

TEST(ByteReader, NullOrNegativeLengthIsEmpty) {
  ByteReader none(nullptr, 4);
  EXPECT_EQ(none.Length(), 0u);
  ByteReader negative(kBytes.data(), -1);
  EXPECT_EQ(negative.Length(), 0u);
  EXPECT_EQ(negative.U8(), 0);
  EXPECT_FALSE(negative.Ok());
}
