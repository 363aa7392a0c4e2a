#include "shell/profile_file.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

std::string_view Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The section name of a header line, or nothing.
std::optional<std::string_view> HeaderName(std::string_view line) {
  std::string_view t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  std::size_t close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(t.substr(1, close - 1));
}

// Key and value of a "key=value" line, or nothing (comments start with ';').
bool SplitKeyValue(std::string_view line, std::string_view* key, std::string_view* value) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';') return false;
  std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  *key = Trim(t.substr(0, eq));
  *value = Trim(t.substr(eq + 1));
  return true;
}

}  // namespace

ProfileText::ProfileText(std::string_view text) {
  std::size_t crlf = text.find("\r\n");
  if (crlf != std::string_view::npos && crlf == text.find('\n') - 1) eol_ = "\r\n";
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.push_back({std::string(line)});
    start = end + 1;
  }
}

std::size_t ProfileText::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    auto name = HeaderName(lines_[i].text);
    if (name && EqualNoCase(*name, section)) return i;
  }
  return std::string::npos;
}

std::optional<std::string> ProfileText::Get(std::string_view section, std::string_view key) const {
  std::size_t header = FindSection(section);
  if (header == std::string::npos) return std::nullopt;
  for (std::size_t i = header + 1; i < lines_.size(); ++i) {
    if (HeaderName(lines_[i].text)) break;
    std::string_view k, v;
    if (!SplitKeyValue(lines_[i].text, &k, &v) || !EqualNoCase(k, key)) continue;
    // A value in matching quotes is given without them.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return std::string(v);
  }
  return std::nullopt;
}

void ProfileText::Set(std::string_view section, std::string_view key, const char* value) {
  // Built by appending: GCC 12 warns falsely (-Wrestrict) about chains of operator+ at -O3.
  std::string line;
  line.append(key).append(1, '=').append(value != nullptr ? value : "");
  std::size_t header = FindSection(section);
  if (header == std::string::npos) {
    if (value == nullptr) return;
    if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back({""});
    std::string headerLine;
    headerLine.append(1, '[').append(section).append(1, ']');
    lines_.push_back({headerLine});
    lines_.push_back({line});
    return;
  }
  std::size_t lastEntry = header;
  for (std::size_t i = header + 1; i < lines_.size(); ++i) {
    if (HeaderName(lines_[i].text)) break;
    std::string_view k, v;
    if (!SplitKeyValue(lines_[i].text, &k, &v)) continue;
    lastEntry = i;
    if (!EqualNoCase(k, key)) continue;
    if (value == nullptr) {
      lines_.erase(lines_.begin() + std::ptrdiff_t(i));
    } else {
      lines_[i].text = line;
    }
    return;
  }
  if (value != nullptr) lines_.insert(lines_.begin() + std::ptrdiff_t(lastEntry + 1), {line});
}

std::string ProfileText::Text() const {
  std::string out;
  for (const Line& l : lines_) {
    out += l.text;
    out += eol_;
  }
  return out;
}

bool ReadProfileFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view text) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target(path);
  fs::path temp = target;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), std::streamsize(text.size()));
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

std::size_t ProfileGetString(const std::string& path, const char* section, const char* key, const char* defaultValue,
                             char* out, std::size_t size) {
  if (out == nullptr || size == 0) return 0;
  std::string text;
  std::optional<std::string> value;
  if (section != nullptr && key != nullptr && ReadProfileFile(path, &text)) value = ProfileText(text).Get(section, key);
  std::string result = value ? *value : std::string(defaultValue != nullptr ? defaultValue : "");
  std::size_t n = result.size() < size - 1 ? result.size() : size - 1;
  std::memcpy(out, result.data(), n);
  out[n] = '\0';
  return n;
}

int LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long v = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    if (v < (1LL << 40)) v = v * 10 + (text[i] - '0');
    ++i;
  }
  if (negative) v = -v;
  // As the Windows read, the value is taken modulo 2^32.
  return static_cast<int>(static_cast<unsigned>(static_cast<unsigned long long>(v)));
}

int ProfileGetInt(const std::string& path, const char* section, const char* key, int defaultValue) {
  std::string text;
  if (section == nullptr || key == nullptr || !ReadProfileFile(path, &text)) return defaultValue;
  std::optional<std::string> value = ProfileText(text).Get(section, key);
  if (!value) return defaultValue;
  return LeadingNumber(*value);
}

bool ProfileWriteString(const std::string& path, const char* section, const char* key, const char* value) {
  if (section == nullptr || key == nullptr) return false;
  std::string text;
  ReadProfileFile(path, &text);  // a missing file is created
  ProfileText profile(text);
  profile.Set(section, key, value);
  return WriteFileAtomically(path, profile.Text());
}
