#include "tools/rsrc/output_file.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace {

std::string WriteAll(const std::filesystem::path& target, const char* data, std::size_t size) {
  std::filesystem::path temp = target;
  temp += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot create " + temp.string();
    out.write(data, std::streamsize(size));
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return "cannot write " + temp.string();
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return "cannot rename " + temp.string() + " to " + target.string() + ": " + ec.message();
  }
  return {};
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& target, const Bytes& bytes) {
  return WriteAll(target, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string WriteFileAtomically(const std::filesystem::path& target, const std::string& text) {
  return WriteAll(target, text.data(), text.size());
}
