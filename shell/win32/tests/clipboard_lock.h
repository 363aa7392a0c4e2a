// The clipboard is one for the whole desktop, and CTest runs test programs side by side: the tests
// that use it take this lock (a named mutex, seen by every program of the session) for their run.
#pragma once

#include "shell/win32/win32.h"

class ClipboardTestLock {
 public:
  ClipboardTestLock() : mutex_(CreateMutexA(nullptr, FALSE, "TolkaClipboardTestLock")) {
    if (mutex_ != nullptr) WaitForSingleObject(mutex_, 60000);
  }
  ~ClipboardTestLock() {
    if (mutex_ == nullptr) return;
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }
  ClipboardTestLock(const ClipboardTestLock&) = delete;
  ClipboardTestLock& operator=(const ClipboardTestLock&) = delete;

 private:
  HANDLE mutex_;
};
