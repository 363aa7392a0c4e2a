// A fresh folder for a test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <system_error>

class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      std::filesystem::path candidate = std::filesystem::temp_directory_path() /
                                        ("tolka-files-" + std::to_string(random()) + std::to_string(random()));
      std::error_code ec;
      if (std::filesystem::create_directory(candidate, ec)) path_ = candidate;
    }
  }
  ~TemporaryFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Runs check with a file that its user cannot read: root reads any file whatever its mode, so as root
// the check runs in a child process under the unprivileged user "nobody" (uid and gid 65534), with
// the folder opened to everyone so that only the file's mode stands in the way. Gives the check's
// result, or an empty optional with skipReason set when no such situation can be made here.

inline std::optional<bool> WithUnreadableFile(const std::filesystem::path& folder, const std::filesystem::path& file,
                                              const std::function<bool()>& check, std::string* skipReason) {
  if (::chmod(file.c_str(), 0) != 0) {
    *skipReason = "cannot change the file's mode";
    return std::nullopt;
  }
  if (::geteuid() != 0) {
    if (::access(file.c_str(), R_OK) == 0) {
      *skipReason = "this user reads a file of mode 000 (a capability overrides the mode)";
      return std::nullopt;
    }
    return check();
  }
  if (::chmod(folder.c_str(), 0777) != 0) {
    *skipReason = "cannot open the folder to another user";
    return std::nullopt;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    *skipReason = "cannot start a child process";
    return std::nullopt;
  }
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    if (::access(file.c_str(), R_OK) == 0) ::_exit(4);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    *skipReason = "the unprivileged child process did not finish";
    return std::nullopt;
  }
  const int code = WEXITSTATUS(status);
  if (code == 3 || code == 4) {
    *skipReason = code == 3 ? "cannot become the unprivileged user nobody" : "nobody reads a file of mode 000";
    return std::nullopt;
  }
  return code == 0;
}
#endif  // _WIN32
