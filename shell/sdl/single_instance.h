// One copy at a time: a lock file and a local socket in the user's runtime directory. A second
// copy finds the lock taken, asks the first through the socket to raise its window, and ends.
#pragma once

#include <string>

class SingleInstance {
 public:
  // directory: where the lock and the socket live (the runtime directory).
  explicit SingleInstance(std::string directory);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this is the only copy (the lock is ours and the socket listens). False when
  // another copy holds the lock; it has then been asked to raise its window.
  bool Acquire();
  // Called from the message pump: true when another copy asked us to come to the front.
  bool RaiseRequested();

  // $XDG_RUNTIME_DIR, else a private directory under the temporary directory.
  static std::string DefaultDirectory();

 private:
  std::string directory_;
  int lockFd_ = -1;
  int listenFd_ = -1;
};
