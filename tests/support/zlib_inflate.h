// The data of a zlib stream (deflate inside a zlib header and Adler-32 check), for reading the
// expected images of golden tests: zlib's inflate with a bound on the size of what comes out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace golden {

// Replaces *out by the stream's data; false with the reason in *error when the stream is damaged,
// truncated, followed by a wrong check value or longer than maxSize bytes.
bool InflateZlib(std::span<const std::uint8_t> in, std::size_t maxSize, std::vector<std::uint8_t>* out,
                 std::string* error);

// A zlib stream holding data, compressed as well as zlib can.
std::vector<std::uint8_t> DeflateZlib(std::span<const std::uint8_t> data);

// The Adler-32 of data, starting from 1 (what a zlib stream ends with).
std::uint32_t Adler32(std::span<const std::uint8_t> data);

}  // namespace golden
