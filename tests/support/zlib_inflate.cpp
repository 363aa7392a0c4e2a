/*
 * Inflates and deflates whole zlib streams held in memory and computes their check value. Each
 * call does its complete work on its own state, so nothing carries over from one call to the next.
 */
#include "tests/support/zlib_inflate.h"

#include <zlib.h>

#include <limits>

namespace golden {

bool InflateZlib(std::span<const std::uint8_t> in, std::size_t maxSize, std::vector<std::uint8_t>* out,
                 std::string* error) {
  out->clear();
  // avail_in is a uInt, so the cast below would cut a longer input without notice.
  if (in.size() > std::numeric_limits<uInt>::max()) {
    *error = "zlib stream too long";
    return false;
  }
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    *error = "zlib cannot start";
    return false;
  }
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  // One byte of room beyond maxSize tells a stream that is too long from one that fits exactly.
  out->resize(maxSize + 1);
  std::size_t produced = 0;
  int status = Z_OK;
  while (status == Z_OK) {
    const std::size_t room = out->size() - produced;
    if (room == 0) break;
    // avail_out is a uInt too, so a very large buffer is handed over in several pieces.
    const uInt chunk =
        room > std::numeric_limits<uInt>::max() ? std::numeric_limits<uInt>::max() : static_cast<uInt>(room);
    z.next_out = out->data() + produced;
    z.avail_out = chunk;
    status = inflate(&z, Z_NO_FLUSH);
    produced += chunk - z.avail_out;
    if (status == Z_BUF_ERROR && z.avail_in == 0) break;
  }
  const char* message = z.msg;
  inflateEnd(&z);
  // Size is tested before status, since a stream one byte too long can still reach Z_STREAM_END.
  // With maxSize 10 the buffer has 11 bytes: 10 produced passes, 11 is refused.
  if (produced > maxSize) {
    *error = "more data than expected";
  } else if (status == Z_STREAM_END) {
    out->resize(produced);
    return true;
  } else if (status == Z_DATA_ERROR || status == Z_NEED_DICT) {
    *error = std::string("damaged zlib stream: ") + (message ? message : "invalid data");
  } else {
    *error = "truncated zlib stream";
  }
  out->clear();
  return false;
}

std::vector<std::uint8_t> DeflateZlib(std::span<const std::uint8_t> data) {
  // size goes in as the capacity and comes back from compress2 as the length used.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<std::uint8_t> z(size);
  if (compress2(z.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK) {
    return {};
  }
  z.resize(size);
  return z;
}

std::uint32_t Adler32(std::span<const std::uint8_t> data) {
  return static_cast<std::uint32_t>(adler32(adler32(0L, Z_NULL, 0), data.data(), static_cast<uInt>(data.size())));
}

}  // namespace golden
