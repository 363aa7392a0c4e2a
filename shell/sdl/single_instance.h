// One copy at a time in each graphical session: a lock file and a local socket in the user's
// runtime directory, both named after the display the window goes to. A second copy on the same
// display finds the lock taken, asks the first through the socket to raise its window, and ends;
// a copy on another display (another session, a virtual server) runs on its own.
#pragma once

#include <string>

class SingleInstance {
 public:
  // directory: where the lock and the socket live (the runtime directory); scope: the session's
  // name (SessionScope), empty for one copy per user.
  explicit SingleInstance(std::string directory, std::string scope = {});
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this is the only copy (the lock is ours and the socket listens). False when
  // another copy holds the lock; it has then been asked to raise its window.
  bool Acquire();
  // After Acquire found another copy: whether the request to raise its window reached it.
  bool RaiseSent() const { return raiseSent_; }
  // Called from the message pump: true when another copy asked us to come to the front.
  bool RaiseRequested();

  // $XDG_RUNTIME_DIR, else a private directory under the temporary directory.
  static std::string DefaultDirectory();
  // The display SDL will open, from the environment: WAYLAND_DISPLAY when SDL_VIDEODRIVER asks
  // for Wayland, else DISPLAY, else WAYLAND_DISPLAY; empty when none is set. A screen number
  // (":0.1") is dropped, as every screen of a display belongs to the one session.
  static std::string SessionDisplay(const char* display, const char* waylandDisplay, const char* videoDriver);
  static std::string SessionDisplay();
  // The display as a file-name part: characters other than letters, digits, '.', '-', '_'
  // and ':' become '_', and the result is kept short enough for a socket's path.
  static std::string SessionScope(const std::string& display);

  const std::string& LockPath() const { return lockPath_; }

 private:
  std::string directory_;
  std::string lockPath_;
  std::string socketPath_;
  int lockFd_ = -1;
  int listenFd_ = -1;
  bool raiseSent_ = false;
};
