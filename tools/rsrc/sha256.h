// SHA-256 (FIPS 180-4), for the digests `tolka-rsrc dump` prints.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

std::array<std::uint8_t, 32> Sha256(const std::uint8_t* data, std::size_t length);
std::string Sha256Hex(const std::uint8_t* data, std::size_t length);
