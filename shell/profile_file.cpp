#include "shell/profile_file.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

#include "memory_resources/file_writing/whole_file_write.h"
#include "memory_resources/system_error.h"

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

namespace {
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

std::size_t ProfileText::FindSection(std::string_view section) const {
  if (!indexed_) {
    sections_.clear();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (auto name = HeaderName(lines_[i].text)) sections_.emplace(Lower(*name), i);  // the first one counts
    }
    indexed_ = true;
  }
  auto found = sections_.find(Lower(section));
  return found != sections_.end() ? found->second : std::string::npos;
}

std::optional<std::string> ProfileText::Get(std::string_view section, std::string_view key) const {
  std::size_t header = FindSection(section);
  if (header == std::string::npos) return std::nullopt;
  for (std::size_t i = header + 1; i < lines_.size(); ++i) {
    if (HeaderName(lines_[i].text)) break;
    std::string_view k, v;
    if (!SplitKeyValue(lines_[i].text, &k, &v) || !EqualNoCase(k, key)) continue;
    // A value in matching quotes is given without them.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    return std::string(v);
  }
  return std::nullopt;
}

void ProfileText::Set(std::string_view section, std::string_view key, const char* value) {
  indexed_ = false;  // lines may come and go below; the index is rebuilt at the next look-up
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

namespace {

#ifdef _WIN32
// Windows has no pipe or device at a file path: nothing there can block an open.
int OpenForReading(const std::string& path) {
  return _wopen(std::filesystem::path(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
bool IsRegularOpenFile(int fd) {
  struct _stat64 st {};
  return _fstat64(fd, &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFREG;
}
long ReadSome(int fd, char* buffer, std::size_t size) { return _read(fd, buffer, unsigned(size)); }
int CloseFile(int fd) { return _close(fd); }
int CreateNew(const std::string& path) {
  return _wopen(std::filesystem::path(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                _S_IREAD | _S_IWRITE);
}
int RemoveFile(const std::string& path) { return _wunlink(std::filesystem::path(path).c_str()); }
int ProcessNumber() { return _getpid(); }
#else
// Without O_NONBLOCK, opening a pipe waits until some other program opens it for writing.
int OpenForReading(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}
bool IsRegularOpenFile(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}
long ReadSome(int fd, char* buffer, std::size_t size) { return long(::read(fd, buffer, size)); }
int CloseFile(int fd) { return ::close(fd); }
int CreateNew(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}
int RemoveFile(const std::string& path) { return ::unlink(path.c_str()); }
int ProcessNumber() { return int(::getpid()); }
#endif

}  // namespace

SettingsFileRead ReadSettingsFile(const std::string& path, std::size_t limit, std::string* text) {
  text->clear();
  const int fd = OpenForReading(path);
  if (fd < 0) {
    if (errno == ENOENT) return SettingsFileRead::Missing;
    // A socket cannot be opened at all; it is still something other than a file.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) ? SettingsFileRead::NotAFile
                                                                                        : SettingsFileRead::Unreadable;
  }
  // The type of what was opened, not of what a separate look at the path found before.
  if (!IsRegularOpenFile(fd)) {
    CloseFile(fd);
    return SettingsFileRead::NotAFile;
  }
  char buffer[4096];
  bool failed = false;
  while (text->size() <= limit) {
    const long n = ReadSome(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    text->append(buffer, std::size_t(n));
  }
  CloseFile(fd);
  if (failed) {
    text->clear();
    return SettingsFileRead::Unreadable;
  }
  return SettingsFileRead::Read;
}

bool IsPlaceForSettingsFile(const std::string& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
}

bool FolderTakesNewFiles(const std::string& folder) {
  std::string base = folder;
  if (!base.empty() && base.back() != '/' && base.back() != '\\') base += '/';
  base += ".tolka-write-check-" + std::to_string(ProcessNumber()) + "-";
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string probe = base + std::to_string(attempt);
    const int fd = CreateNew(probe);
    if (fd >= 0) {
      CloseFile(fd);
      RemoveFile(probe);
      return true;
    }
    if (errno == EEXIST) continue;
    // Only a refusal says the folder keeps nothing; any other failure (a full disk) may pass, and each
    // save reports its own.
    return errno != EROFS && errno != EACCES && errno != EPERM;
  }
  return true;
}

bool ReadProfileFile(const std::string& path, std::string* text) {
  std::string bytes;
  if (ReadSettingsFile(path, std::numeric_limits<std::size_t>::max() - 1, &bytes) != SettingsFileRead::Read)
    return false;
  *text = std::move(bytes);
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view text) { return WriteWholeFile(path, text).empty(); }

namespace {

namespace fs = std::filesystem;

// What identifies one version of a file without reading it (one stat): any write gives it a new
// time, most a new size, a rename a new inode.
struct FileIdentity {
  bool exists = false;
  std::uint64_t size = 0;
  std::uint64_t inode = 0;
  std::int64_t writtenSeconds = 0;
  std::int64_t writtenNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};

// File times advance in clock ticks of a few milliseconds: a file changed within this span of its last
// reading may have changed again unseen, so such a reading is not trusted.
constexpr std::int64_t kTimeResolutionSeconds = 2;

enum class ProfileState { Missing, Loaded, Unusable };

struct CachedProfile {
  std::string path;
  FileIdentity identity;
  bool trusted = false;  // false: read again at the next use
  ProfileState state = ProfileState::Missing;
  ProfileText text;
  bool warned = false;
};

// The few files the layer names (in practice one); the oldest is forgotten first.
constexpr std::size_t kCachedProfiles = 8;
// Never destroyed: the exit routines (the run statistics) read and write settings after the
// program's static objects may already have gone.
std::vector<CachedProfile>& Cache() {
  static auto* cache = new std::vector<CachedProfile>;
  return *cache;
}

FileIdentity Identify(const std::string& path) {
  FileIdentity id;
#ifdef _WIN32
  struct _stat64 st {};
  if (_wstat64(fs::path(path).c_str(), &st) != 0) return id;
  id.writtenSeconds = std::int64_t(st.st_mtime);
#else
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return id;
  id.writtenSeconds = std::int64_t(st.st_mtim.tv_sec);
  id.writtenNanoseconds = std::int64_t(st.st_mtim.tv_nsec);
#endif
  id.exists = true;
  id.size = std::uint64_t(st.st_size);
  id.inode = std::uint64_t(st.st_ino);
  return id;
}

bool Recent(const FileIdentity& id) {
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return id.exists && id.writtenSeconds > now - kTimeResolutionSeconds;
}

// The path as the layer's messages spell it (they are code page 1252; file names here are UTF-8 or
// plain ASCII).
std::string PathForMessage(const std::string& path) {
  std::string text;
  for (char c : path) text += static_cast<unsigned char>(c) < 0x80 ? c : '?';
  return text;
}

void WarnOnce(CachedProfile& entry, const std::string& problem) {
  if (entry.warned) return;
  entry.warned = true;
  std::string text = "Le fichier de r\xE9glages ";
  text += PathForMessage(entry.path);
  text += problem;
  text += " : il est gard\xE9 tel quel et les r\xE9glages ne seront pas enregistr\xE9s.";
  orva_erreur_systeme(text.c_str());
}

void Load(CachedProfile& entry, const FileIdentity& id) {
  entry.identity = id;
  entry.trusted = !Recent(id);
  entry.text = ProfileText();
  if (!id.exists) {
    entry.state = ProfileState::Missing;
    return;
  }
  if (id.size > kLargestProfileFile) {
    entry.state = ProfileState::Unusable;
    WarnOnce(entry,
             " est trop grand pour en \xEAtre un (plus de " + std::to_string(kLargestProfileFile / 1024) + " Ko)");
    return;
  }
  std::string bytes;
  // Read through a bounded buffer: the file may have grown since it was measured.
  const SettingsFileRead read = ReadSettingsFile(entry.path, kLargestProfileFile, &bytes);
  if (read == SettingsFileRead::NotAFile) {
    entry.state = ProfileState::Unusable;
    WarnOnce(entry, " n'est pas un fichier ordinaire");
    return;
  }
  if (read == SettingsFileRead::Missing) {
    // Gone since it was measured.
    entry.state = ProfileState::Missing;
    entry.trusted = false;
    return;
  }
  if (read == SettingsFileRead::Unreadable) {
    entry.state = ProfileState::Unusable;
    entry.trusted = false;  // permissions may be mended while the program runs
    WarnOnce(entry, " ne peut pas \xEAtre lu");
    return;
  }
  if (bytes.size() > kLargestProfileFile) {
    entry.state = ProfileState::Unusable;
    WarnOnce(entry,
             " est trop grand pour en \xEAtre un (plus de " + std::to_string(kLargestProfileFile / 1024) + " Ko)");
    return;
  }
  // A text file holds no NUL byte: such a file is something else, put there by mistake.
  if (bytes.find('\0') != std::string::npos) {
    entry.state = ProfileState::Unusable;
    WarnOnce(entry, " n'est pas un fichier de texte");
    return;
  }
  entry.state = ProfileState::Loaded;
  entry.text = ProfileText(bytes);
}

// The profile of path, read again only when the file changed since it was last read.
CachedProfile& Current(const std::string& path) {
  std::vector<CachedProfile>& cache = Cache();
  FileIdentity id = Identify(path);
  for (CachedProfile& entry : cache) {
    if (entry.path != path) continue;
    if (!entry.trusted || !(entry.identity == id)) Load(entry, id);
    return entry;
  }
  if (cache.size() >= kCachedProfiles) cache.erase(cache.begin());
  cache.emplace_back();
  cache.back().path = path;
  Load(cache.back(), id);
  return cache.back();
}

std::optional<std::string> CachedValue(const std::string& path, const char* section, const char* key) {
  if (path.empty() || section == nullptr || key == nullptr) return std::nullopt;
  CachedProfile& entry = Current(path);
  if (entry.state != ProfileState::Loaded) return std::nullopt;
  return entry.text.Get(section, key);
}

}  // namespace

void ForgetCachedProfiles() { Cache().clear(); }

std::size_t ProfileGetString(const std::string& path, const char* section, const char* key, const char* defaultValue,
                             char* out, std::size_t size) {
  if (out == nullptr || size == 0) return 0;
  std::optional<std::string> value = CachedValue(path, section, key);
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
  std::optional<std::string> value = CachedValue(path, section, key);
  if (!value) return defaultValue;
  return LeadingNumber(*value);
}

bool ProfileWriteString(const std::string& path, const char* section, const char* key, const char* value) {
  if (path.empty() || section == nullptr || key == nullptr) return false;
  CachedProfile& entry = Current(path);
  // A file that could not be read, or is not a settings file, is kept as it is.
  if (entry.state == ProfileState::Unusable) return false;
  // Put there since the last look: the next read tells the user.
  if (!IsPlaceForSettingsFile(path)) return false;
  ProfileText profile = entry.text;  // a missing file is created
  profile.Set(section, key, value);
  if (!WriteFileAtomically(path, profile.Text())) return false;
  entry.text = std::move(profile);
  entry.state = ProfileState::Loaded;
  entry.identity = Identify(path);
  // What was just written is what the file holds, unless another writer follows within the same
  // clock tick: as after any reading, a file this new is read again at its next use.
  entry.trusted = !Recent(entry.identity);
  return true;
}
