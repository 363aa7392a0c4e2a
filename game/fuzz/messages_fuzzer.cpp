// The message formatter over arbitrary string-list texts, numbers and buffer sizes: it must stay
// inside the buffer, always terminate, and never read an argument the message does not get.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int count = data[0] % 4;
  const std::size_t bufferSize = data[1];
  const long a = static_cast<std::int8_t>(data[2]) * 1000003L;
  const std::string format(reinterpret_cast<const char*>(data + 3), size - 3);  // may hold NULs: cut there
  std::vector<char> out(bufferSize + 1, '\x7F');
  FormatGameText(out.data(), bufferSize, format.c_str(), count, a, -a);
  if (bufferSize > 0 && std::memchr(out.data(), '\0', bufferSize) == nullptr) __builtin_trap();
  if (out[bufferSize] != '\x7F') __builtin_trap();
  return 0;
}
