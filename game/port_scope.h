// Scoped changes of the current port and of its clip, given back at the end of the scope. Declare
// the port scope first: the clip is then restored in the port it was taken from.
#pragma once

#include "graphics/grafport.h"
#include "graphics/region.h"

class PortScope {
 public:
  // A null port leaves the current one in place (and still restores it).
  explicit PortScope(GrafPtr port) {
    GetPort(&saved_);
    if (port != nullptr) SetPort(port);
  }
  ~PortScope() { SetPort(saved_); }
  PortScope(const PortScope&) = delete;
  PortScope& operator=(const PortScope&) = delete;

 private:
  GrafPtr saved_ = nullptr;
};

class ClipScope {
 public:
  explicit ClipScope(const Rect& clip) : saved_(NewRgn()) {
    if (saved_) GetClip(saved_);
    ClipRect(&clip);
  }
  explicit ClipScope(RgnHandle clip) : saved_(NewRgn()) {
    if (saved_) GetClip(saved_);
    SetClip(clip);
  }
  ~ClipScope() {
    if (saved_) {
      SetClip(saved_);
      DisposeRgn(saved_);
    }
  }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  RgnHandle saved_;
};
