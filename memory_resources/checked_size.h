// Sizes computed from counts read out of a file or resource: a product that does not fit is
// reported instead of wrapping (or, in signed arithmetic, being undefined), so a damaged count
// is refused by the caller's limit rather than slipping past it.
#pragma once

#include <cstdint>

// a x b, or false when the product does not fit in 64 unsigned bits.
inline bool CheckedProduct(std::uint64_t a, std::uint64_t b, std::uint64_t* product) {
  return !__builtin_mul_overflow(a, b, product);
}

// a x b x c, or false when any step does not fit.
inline bool CheckedProduct(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t* product) {
  std::uint64_t ab;
  return CheckedProduct(a, b, &ab) && CheckedProduct(ab, c, product);
}
