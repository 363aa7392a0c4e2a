#include "tests/support/zlib_inflate.h"

#include <array>

namespace golden {
namespace {

// Bits of the input, least significant first; reading past the end sets overrun and gives zeros.
struct BitReader {
  std::span<const std::uint8_t> in;
  std::size_t pos = 0;
  std::uint32_t buffer = 0;
  int count = 0;
  bool overrun = false;

  std::uint32_t Take(int n) {
    std::uint32_t value = buffer;
    while (count < n) {
      if (pos >= in.size()) {
        overrun = true;
        return 0;
      }
      value |= std::uint32_t(in[pos++]) << count;
      count += 8;
    }
    buffer = n < 32 ? value >> n : 0;
    count -= n;
    return value & ((std::uint32_t(1) << n) - 1);
  }
  void ToByteBoundary() {
    buffer = 0;
    count = 0;
  }
};

constexpr int kMaxBits = 15;

// A canonical Huffman code: how many codes of each length, and the symbols in code order.
struct Huffman {
  std::array<std::uint16_t, kMaxBits + 1> counts{};
  std::array<std::uint16_t, 288> symbols{};
};

// 0 for a complete code, more for an incomplete one, less than 0 for an over-subscribed one.
int Build(Huffman* h, const std::uint16_t* lengths, int n) {
  h->counts.fill(0);
  for (int s = 0; s < n; ++s) ++h->counts[lengths[s]];
  if (h->counts[0] == n) return 0;
  int left = 1;
  for (int len = 1; len <= kMaxBits; ++len) {
    left = left * 2 - h->counts[std::size_t(len)];
    if (left < 0) return left;
  }
  std::array<std::uint16_t, kMaxBits + 1> offsets{};
  for (int len = 1; len < kMaxBits; ++len)
    offsets[std::size_t(len + 1)] = std::uint16_t(offsets[std::size_t(len)] + h->counts[std::size_t(len)]);
  for (int s = 0; s < n; ++s)
    if (lengths[s] != 0) h->symbols[offsets[lengths[s]]++] = std::uint16_t(s);
  return left;
}

// The next symbol, or -1 when the input ends or the bits are no code.
int Decode(BitReader* bits, const Huffman& h) {
  int code = 0, first = 0, index = 0;
  for (int len = 1; len <= kMaxBits; ++len) {
    code |= int(bits->Take(1));
    if (bits->overrun) return -1;
    const int count = h.counts[std::size_t(len)];
    if (code - count < first) return h.symbols[std::size_t(index + (code - first))];
    index += count;
    first = (first + count) * 2;
    code *= 2;
  }
  return -1;
}

constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                         33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                         1025, 1537, 2049, 3073, 4097, 6145,  8193,  12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

struct Inflater {
  BitReader bits;
  std::size_t maxSize = 0;
  std::vector<std::uint8_t>* out = nullptr;
  std::string* error = nullptr;

  bool Fail(const char* why) {
    *error = why;
    return false;
  }

  bool Stored() {
    bits.ToByteBoundary();
    if (bits.in.size() - bits.pos < 4) return Fail("truncated stored block");
    const std::size_t len = std::size_t(bits.in[bits.pos]) | std::size_t(bits.in[bits.pos + 1]) << 8;
    const std::size_t complement = std::size_t(bits.in[bits.pos + 2]) | std::size_t(bits.in[bits.pos + 3]) << 8;
    bits.pos += 4;
    if (len != (~complement & 0xFFFF)) return Fail("stored block length does not match its complement");
    if (bits.in.size() - bits.pos < len) return Fail("truncated stored block");
    if (maxSize - out->size() < len) return Fail("more data than expected");
    out->insert(out->end(), bits.in.begin() + std::ptrdiff_t(bits.pos), bits.in.begin() + std::ptrdiff_t(bits.pos + len));
    bits.pos += len;
    return true;
  }

  bool Codes(const Huffman& lengthCode, const Huffman& distanceCode) {
    for (;;) {
      const int symbol = Decode(&bits, lengthCode);
      if (symbol < 0) return Fail(bits.overrun ? "truncated compressed data" : "invalid literal/length code");
      if (symbol < 256) {
        if (out->size() >= maxSize) return Fail("more data than expected");
        out->push_back(std::uint8_t(symbol));
        continue;
      }
      if (symbol == 256) return true;
      const std::size_t lengthIndex = std::size_t(symbol - 257);
      if (lengthIndex >= kLengthBase.size()) return Fail("invalid length symbol");
      const std::size_t length = kLengthBase[lengthIndex] + bits.Take(kLengthExtra[lengthIndex]);
      const int distanceSymbol = Decode(&bits, distanceCode);
      if (distanceSymbol < 0) return Fail(bits.overrun ? "truncated compressed data" : "invalid distance code");
      if (std::size_t(distanceSymbol) >= kDistanceBase.size()) return Fail("invalid distance symbol");
      const std::size_t distance =
          kDistanceBase[std::size_t(distanceSymbol)] + bits.Take(kDistanceExtra[std::size_t(distanceSymbol)]);
      if (bits.overrun) return Fail("truncated compressed data");
      if (distance > out->size()) return Fail("distance reaches before the start of the data");
      if (maxSize - out->size() < length) return Fail("more data than expected");
      const std::size_t from = out->size() - distance;
      for (std::size_t k = 0; k < length; ++k) out->push_back((*out)[from + k]);
    }
  }

  bool Fixed() {
    std::array<std::uint16_t, 288> lengths{};
    for (std::size_t s = 0; s < 288; ++s) lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    Huffman lengthCode, distanceCode;
    Build(&lengthCode, lengths.data(), 288);
    for (std::size_t s = 0; s < 30; ++s) lengths[s] = 5;
    Build(&distanceCode, lengths.data(), 30);
    return Codes(lengthCode, distanceCode);
  }

  bool Dynamic() {
    const int lengthCount = int(bits.Take(5)) + 257;
    const int distanceCount = int(bits.Take(5)) + 1;
    const int codeLengthCount = int(bits.Take(4)) + 4;
    if (bits.overrun) return Fail("truncated block header");
    if (lengthCount > 286 || distanceCount > 30) return Fail("too many length or distance codes");
    static constexpr std::array<std::uint8_t, 19> kOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                            11, 4,  12, 3, 13, 2, 14, 1, 15};
    std::array<std::uint16_t, 286 + 30> lengths{};
    for (int k = 0; k < codeLengthCount; ++k) lengths[kOrder[std::size_t(k)]] = std::uint16_t(bits.Take(3));
    if (bits.overrun) return Fail("truncated block header");
    Huffman codeLengthCode;
    if (Build(&codeLengthCode, lengths.data(), 19) != 0) return Fail("incomplete code-length code");
    lengths.fill(0);
    int index = 0;
    while (index < lengthCount + distanceCount) {
      int symbol = Decode(&bits, codeLengthCode);
      if (symbol < 0) return Fail(bits.overrun ? "truncated block header" : "invalid code-length code");
      if (symbol < 16) {
        lengths[std::size_t(index++)] = std::uint16_t(symbol);
        continue;
      }
      std::uint16_t repeated = 0;
      int times = 0;
      if (symbol == 16) {
        if (index == 0) return Fail("repeat with no previous length");
        repeated = lengths[std::size_t(index - 1)];
        times = 3 + int(bits.Take(2));
      } else if (symbol == 17) {
        times = 3 + int(bits.Take(3));
      } else {
        times = 11 + int(bits.Take(7));
      }
      if (bits.overrun) return Fail("truncated block header");
      if (index + times > lengthCount + distanceCount) return Fail("too many code lengths");
      while (times-- > 0) lengths[std::size_t(index++)] = repeated;
    }
    if (lengths[256] == 0) return Fail("no end-of-block code");
    Huffman lengthCode, distanceCode;
    int left = Build(&lengthCode, lengths.data(), lengthCount);
    if (left < 0 || (left > 0 && lengthCount - lengthCode.counts[0] != 1)) return Fail("invalid literal/length code");
    left = Build(&distanceCode, lengths.data() + lengthCount, distanceCount);
    if (left < 0 || (left > 0 && distanceCount - distanceCode.counts[0] != 1)) return Fail("invalid distance code");
    return Codes(lengthCode, distanceCode);
  }
};

}  // namespace

std::uint32_t Adler32(std::span<const std::uint8_t> data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  return b << 16 | a;
}

bool InflateZlib(std::span<const std::uint8_t> in, std::size_t maxSize, std::vector<std::uint8_t>* out,
                 std::string* error) {
  out->clear();
  if (in.size() < 6) {
    *error = "zlib stream too short";
    return false;
  }
  const unsigned cmf = in[0], flg = in[1];
  if ((cmf & 0x0F) != 8 || (cmf >> 4) > 7 || (cmf * 256 + flg) % 31 != 0) {
    *error = "not a zlib stream";
    return false;
  }
  if (flg & 0x20) {
    *error = "zlib stream needs a preset dictionary";
    return false;
  }
  Inflater inflater;
  inflater.bits.in = in;
  inflater.bits.pos = 2;
  inflater.maxSize = maxSize;
  inflater.out = out;
  inflater.error = error;
  for (bool last = false; !last;) {
    last = inflater.bits.Take(1) != 0;
    const std::uint32_t type = inflater.bits.Take(2);
    if (inflater.bits.overrun) {
      *error = "truncated compressed data";
      return false;
    }
    bool ok = false;
    if (type == 0) {
      ok = inflater.Stored();
    } else if (type == 1) {
      ok = inflater.Fixed();
    } else if (type == 2) {
      ok = inflater.Dynamic();
    } else {
      *error = "invalid block type";
    }
    if (!ok) return false;
  }
  inflater.bits.ToByteBoundary();
  const std::size_t at = inflater.bits.pos;
  if (in.size() - at < 4) {
    *error = "zlib stream has no check value";
    return false;
  }
  const std::uint32_t check = std::uint32_t(in[at]) << 24 | std::uint32_t(in[at + 1]) << 16 |
                              std::uint32_t(in[at + 2]) << 8 | std::uint32_t(in[at + 3]);
  if (check != Adler32(*out)) {
    *error = "zlib check value does not match the data";
    return false;
  }
  return true;
}

}  // namespace golden
