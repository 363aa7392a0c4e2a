/*
 * Lets one copy per scope run by holding an flock on a lock file while it listens on a Unix socket
 * beside it. Acquire decides by the lock alone; the socket only carries the raise message from a
 * later copy to the holder, whose RaiseRequested drains it. The environment helpers supply the
 * directory and scope that form both paths, so copies meet only when these agree. Acquire must run
 * before RaiseRequested can report anything.
 */
#include "shell/sdl/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kRaiseMessage = "raise\n";

bool SocketAddress(const std::string& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  // The terminating zero must fit too, so with 108 bytes the longest path accepted is 107
  // characters.
  if (path.size() + 1 > sizeof address->sun_path) return false;
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

SingleInstance::SingleInstance(std::string directory, std::string scope) : directory_(std::move(directory)) {
  // Scope ":0" gives tolka-:0.lock and tolka-:0.sock; an empty scope gives tolka.lock and
  // tolka.sock.
  const std::string stem = directory_ + "/tolka" + (scope.empty() ? "" : "-" + scope);
  lockPath_ = stem + ".lock";
  socketPath_ = stem + ".sock";
}

SingleInstance::~SingleInstance() {
  if (listenFd_ >= 0) {
    close(listenFd_);
    // The socket file goes while the lock is still held; unlinked after the release, it could be
    // the one a successor has just bound.
    unlink(socketPath_.c_str());
  }
  if (lockFd_ >= 0) close(lockFd_);  // releases the lock
}

std::string SingleInstance::DefaultDirectory() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') return runtime;
  std::string dir = "/tmp/tolka-" + std::to_string(getuid());
  mkdir(dir.c_str(), 0700);
  return dir;
}

std::string SingleInstance::SessionDisplay(const char* display, const char* waylandDisplay, const char* videoDriver) {
  auto given = [](const char* v) { return v != nullptr && v[0] != '\0'; };
  std::string name;
  if (given(videoDriver) && std::strcmp(videoDriver, "wayland") == 0 && given(waylandDisplay)) {
    name = waylandDisplay;
  } else if (given(display)) {
    name = display;
    // host:display.screen -> host:display
    const std::size_t colon = name.rfind(':');
    // The search starts at the colon so that dots in a host name survive: "a.b:0.1" becomes
    // "a.b:0".
    const std::size_t dot = name.find('.', colon == std::string::npos ? 0 : colon);
    if (colon != std::string::npos && dot != std::string::npos) name.erase(dot);
  } else if (given(waylandDisplay)) {
    name = waylandDisplay;
  }
  return name;
}

std::string SingleInstance::SessionDisplay() {
  return SessionDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER"));
}

std::string SingleInstance::SessionScope(const std::string& display) {
  // sun_path holds 108 bytes: the runtime directory needs most of them.
  constexpr std::size_t kLongest = 40;
  std::string scope;
  for (char c : display) {
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' || c == ':';
    scope += plain ? c : '_';
    if (scope.size() == kLongest) break;
  }
  return scope;
}

bool SingleInstance::Acquire() {
  const std::string& lockPath = lockPath_;
  const std::string& socketPath = socketPath_;
  // Close-on-exec keeps a program started from here from inheriting the descriptor and holding the
  // lock after this copy ends.
  lockFd_ = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0) return true;  // no lock possible: run rather than refuse to start
  if (flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    close(lockFd_);
    lockFd_ = -1;
    // Another copy runs: ask it to come to the front.
    sockaddr_un address;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && SocketAddress(socketPath, &address) &&
        connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      const auto length = ssize_t(std::strlen(kRaiseMessage));
      // True means the whole message was queued on the connection, not that the other copy has
      // read it.
      raiseSent_ = write(fd, kRaiseMessage, std::size_t(length)) == length;
    }
    if (fd >= 0) close(fd);
    return false;
  }
  // The lock is ours: a socket left by a copy that died is stale.
  unlink(socketPath.c_str());
  sockaddr_un address;
  listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  // Without a socket this copy still keeps the lock and runs; RaiseRequested then returns false.
  if (listenFd_ >= 0 &&
      (!SocketAddress(socketPath, &address) ||
       bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listenFd_, 4) != 0)) {
    close(listenFd_);
    listenFd_ = -1;
  }
  return true;
}

bool SingleInstance::RaiseRequested() {
  if (listenFd_ < 0) return false;
  bool raise = false;
  for (;;) {
    // The listener is non-blocking, so an empty queue ends the loop; several waiting requests
    // merge into one true result.
    int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) break;
    // The message is tiny; a client that sends nothing within the poll is ignored.
    timeval timeout{0, 200000};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    char buffer[16] = {};
    // Reading at most 15 bytes into the zeroed buffer leaves it terminated for the comparison.
    ssize_t n = read(client, buffer, sizeof buffer - 1);
    if (n > 0 && std::strncmp(buffer, kRaiseMessage, std::strlen(kRaiseMessage)) == 0) raise = true;
    close(client);
  }
  return raise;
}
