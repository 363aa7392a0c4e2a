#include "memory_resources/file_writing/whole_file_write.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// A chain longer than this is a loop (the kernel's own limit for a path lookup).
constexpr int kMaxLinkHops = 40;

std::string Reason(const char* what, const fs::path& path, int error) {
  std::string text = what;
  text += ' ';
  text += path.string();
  text += ": ";
  text += std::strerror(error);
  return text;
}

#ifdef _WIN32
int OpenTemporary(const fs::path& path) {
  return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
int OpenExisting(const fs::path& path) { return _wopen(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT); }
long WriteSome(int fd, const char* data, std::size_t size) {
  return _write(fd, data, unsigned(size > 0x40000000u ? 0x40000000u : size));
}
int SyncFile(int fd) { return _commit(fd); }
int CloseFile(int fd) { return _close(fd); }
void KeepMode(int, const fs::path&) {}
// NTFS journals its directory changes; a folder cannot be opened for syncing through the C run time.
int SyncFolder(const fs::path&) { return 0; }
#else
int OpenTemporary(const fs::path& path) {
  // No link is followed at the temporary name: whatever lies there is replaced, never written through.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
}
int OpenExisting(const fs::path& path) { return ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC); }
long WriteSome(int fd, const char* data, std::size_t size) { return long(::write(fd, data, size)); }
int SyncFile(int fd) { return ::fsync(fd); }
int CloseFile(int fd) { return ::close(fd); }
// The new file keeps the old one's permissions (a private file stays private).
void KeepMode(int fd, const fs::path& old) {
  struct stat st {};
  if (::stat(old.c_str(), &st) == 0) (void)::fchmod(fd, st.st_mode & 07777);
}
int SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int result = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  // Some file systems cannot sync a folder at all; that is no failure of the write.
  if (result == EINVAL || result == ENOTSUP || result == EROFS) result = 0;
  return result;
}
#endif

// Writes every byte, retrying short writes and interrupted calls. 0 or the error number.
int WriteEverything(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    long n = WriteSome(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    done += std::size_t(n);
  }
  return 0;
}

// A device or a pipe takes the bytes where it is: there is nothing to rename over.
std::string WriteInPlace(const fs::path& target, std::string_view bytes) {
  int fd = OpenExisting(target);
  if (fd < 0) return Reason("cannot open", target, errno);
  int error = WriteEverything(fd, bytes);
  int closeError = CloseFile(fd) == 0 ? 0 : errno;
  if (error != 0) return Reason("cannot write", target, error);
  if (closeError != 0) return Reason("cannot write", target, closeError);
  return {};
}

}  // namespace

fs::path FinalLinkTarget(const fs::path& path) {
  fs::path current = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(current, ec))) return current;
    fs::path next = fs::read_symlink(current, ec);
    if (ec) return current;
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return current;
}

std::string WriteWholeFile(const fs::path& requested, std::string_view bytes, std::string_view temporarySuffix) {
  const fs::path target = FinalLinkTarget(requested);
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(target, ec);
  if (fs::is_symlink(status)) return Reason("cannot write", requested, ELOOP);
  if (fs::is_directory(status)) return Reason("cannot write", target, EISDIR);
  if (fs::exists(status) && !fs::is_regular_file(status)) return WriteInPlace(target, bytes);

  fs::path temporary = target;
  temporary += std::string(temporarySuffix);
  const fs::file_status temporaryStatus = fs::symlink_status(temporary, ec);
  if (fs::exists(temporaryStatus) && !fs::is_regular_file(temporaryStatus) && !fs::is_symlink(temporaryStatus)) {
    return Reason("cannot create", temporary, EEXIST);
  }
  if (fs::is_symlink(temporaryStatus)) fs::remove(temporary, ec);
  int fd = OpenTemporary(temporary);
  if (fd < 0) return Reason("cannot create", temporary, errno);
  if (fs::exists(status)) KeepMode(fd, target);
  int error = WriteEverything(fd, bytes);
  const char* step = "cannot write";
  if (error == 0 && SyncFile(fd) != 0) {
    error = errno;
    step = "cannot sync";
  }
  if (CloseFile(fd) != 0 && error == 0) error = errno;
  const fs::path folder = target.parent_path();
  if (error == 0) {
    // The temporary file's name reaches the disk before it replaces the target.
    error = SyncFolder(folder);
    if (error != 0) step = "cannot sync the folder of";
  }
  if (error != 0) {
    fs::remove(temporary, ec);
    return Reason(step, temporary, error);
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return "cannot rename " + temporary.string() + " to " + target.string() + ": " + ec.message();
  }
  // The rename itself reaches the disk: after a power cut the file is the new one, not the old one.
  error = SyncFolder(folder);
  if (error != 0) return Reason("written, but cannot sync the folder of", target, error);
  return {};
}

bool RemoveLeftoverTemporary(const fs::path& target, std::string_view temporarySuffix) {
  fs::path temporary = FinalLinkTarget(target);
  temporary += std::string(temporarySuffix);
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(temporary, ec))) return false;
  return fs::remove(temporary, ec);
}
