// Profile files come from the user's disk: parse any bytes, read and write keys, and check that
// what is written reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  ProfileText profile(text);
  // Section and key names taken from the input's first line, so lookups hit its own entries.
  std::size_t cut = text.find('\n');
  std::string first = text.substr(0, cut == std::string::npos ? text.size() : cut);
  std::string section = first.substr(0, first.size() / 2);
  std::string key = first.substr(first.size() / 2);
  (void)profile.Get(section, key);
  (void)profile.Get("Tolka", "NbExec");
  (void)LeadingNumber(text);
  // Names without line breaks, brackets, '=' or surrounding blanks are what the layer writes.
  auto clean = [](std::string s) {
    std::string out;
    for (char c : s) {
      if (c != '\n' && c != '\r' && c != '[' && c != ']' && c != '=' && c != ';' && c != ' ' && c != '\t' && c != '\0')
        out += c;
    }
    return out.empty() ? std::string("k") : out;
  };
  std::string s = clean(section), k = clean(key);
  profile.Set(s, k, "42 (valeur)");
  ProfileText again(profile.Text());
  auto value = again.Get(s, k);
  if (!value || *value != "42 (valeur)") std::abort();
  profile.Set(s, k, nullptr);
  (void)profile.Text();
  return 0;
}
