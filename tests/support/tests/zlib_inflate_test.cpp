#include "tests/support/zlib_inflate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace golden {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); }

// zlib.compress(b"hello hello hello hello", 9): one fixed-Huffman block with a back reference.
const std::vector<std::uint8_t> kHello = {0x78, 0xda, 0xcb, 0x48, 0xcd, 0xc9, 0xc9, 0x57,
                                          0xc8, 0x40, 0x27, 0x01, 0x68, 0x03, 0x08, 0xb1};

TEST(ZlibInflate, FixedHuffmanWithAnOverlappingCopy) {
  std::vector<std::uint8_t> out;
  std::string error;
  ASSERT_TRUE(InflateZlib(kHello, 1000, &out, &error)) << error;
  EXPECT_EQ(out, Bytes("hello hello hello hello"));
}

TEST(ZlibInflate, DeflatedDataComesBackExactly) {
  std::vector<std::uint8_t> data;
  for (int i = 0; i < 70000; ++i) data.push_back(std::uint8_t(i * 7 % 251));
  std::vector<std::uint8_t> out;
  std::string error;
  ASSERT_TRUE(InflateZlib(DeflateZlib(data), data.size(), &out, &error)) << error;
  EXPECT_EQ(out, data);
}

TEST(ZlibInflate, StoredBlocks) {
  // Two stored blocks, "ab" then "c", and the Adler-32 of "abc".
  const std::vector<std::uint8_t> z = {0x78, 0x01, 0x00, 0x02, 0x00, 0xfd, 0xff, 'a',  'b', 0x01,
                                       0x01, 0x00, 0xfe, 0xff, 'c',  0x02, 0x4d, 0x01, 0x27};
  std::vector<std::uint8_t> out;
  std::string error;
  ASSERT_TRUE(InflateZlib(z, 3, &out, &error)) << error;
  EXPECT_EQ(out, Bytes("abc"));
  EXPECT_EQ(Adler32(out), 0x024d0127u);
}

TEST(ZlibInflate, DamagedStreamsFailWithAReason) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> stream;
    std::size_t maxSize;
    const char* reason;
  };
  std::vector<std::uint8_t> badCheck = kHello;
  badCheck.back() ^= 1;
  std::vector<std::uint8_t> truncated(kHello.begin(), kHello.end() - 6);
  std::vector<std::uint8_t> noCheck(kHello.begin(), kHello.end() - 4);
  std::vector<std::uint8_t> badMethod = kHello;
  badMethod[0] = 0x79;
  const Case cases[] = {
      {"empty", {}, 100, "truncated zlib stream"},
      {"not zlib", badMethod, 100, "damaged zlib stream: incorrect header check"},
      {"wrong check value", badCheck, 100, "damaged zlib stream: incorrect data check"},
      {"data cut short", truncated, 100, "truncated zlib stream"},
      {"no check value", noCheck, 100, "truncated zlib stream"},
      {"longer than allowed", kHello, 22, "more data than expected"},
      {"reserved block type",
       {0x78, 0x01, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00},
       100,
       "damaged zlib stream: invalid block type"},
      {"stored length and complement differ",
       {0x78, 0x01, 0x01, 0x02, 0x00, 0xfd, 0xfe, 'a', 'b', 0, 0, 0, 0},
       100,
       "damaged zlib stream: invalid stored block lengths"},
      {"stored block past the end",
       {0x78, 0x01, 0x01, 0x09, 0x00, 0xf6, 0xff, 'a', 'b', 0, 0},
       100,
       "truncated zlib stream"},
      // Fixed block: literal 'a' then length 3 at distance 2, before any second byte exists.
      {"distance before the start",
       {0x78, 0x01, 0x4b, 0x04, 0x42, 0x00, 0x00, 0x00, 0x00, 0x00},
       100,
       "damaged zlib stream: invalid distance too far back"},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_FALSE(InflateZlib(c.stream, c.maxSize, &out, &error)) << c.what;
    EXPECT_EQ(error, c.reason) << c.what;
  }
}

}  // namespace
}  // namespace golden
