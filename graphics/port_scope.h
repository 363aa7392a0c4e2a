// Scoped changes of the current port, of its clip and scratch regions, given back at the end of the
// scope. Declare a port scope before a clip scope: the clip is then restored in the port it was
// taken from, before the port itself.
#pragma once

#include "graphics/grafport.h"
#include "graphics/region.h"

// What a port scope does at its end when there was no current port at its start.
enum class NoPortBefore {
  kRestore,  // leaves no port current, as before
  kKeep,     // leaves current whatever port is then current
};

class PortScope {
 public:
  // A null port leaves the current one in place (and still restores it).
  explicit PortScope(GrafPtr port = nullptr, NoPortBefore none = NoPortBefore::kRestore) : none_(none) {
    GetPort(&saved_);
    if (port != nullptr) SetPort(port);
  }
  ~PortScope() {
    if (saved_ != nullptr || none_ == NoPortBefore::kRestore) SetPort(saved_);
  }
  PortScope(const PortScope&) = delete;
  PortScope& operator=(const PortScope&) = delete;

  // The port that was current when the scope began.
  GrafPtr saved() const { return saved_; }

 private:
  GrafPtr saved_ = nullptr;
  NoPortBefore none_;
};

// A region of the scope's own, disposed at its end; null when none could be made.
class ScratchRgn {
 public:
  ScratchRgn() : rgn_(NewRgn()) {}
  ~ScratchRgn() {
    if (rgn_ != nullptr) DisposeRgn(rgn_);
  }
  ScratchRgn(const ScratchRgn&) = delete;
  ScratchRgn& operator=(const ScratchRgn&) = delete;

  RgnHandle get() const { return rgn_; }
  operator RgnHandle() const { return rgn_; }
  // Hands the region over to the caller, who disposes of it.
  RgnHandle release() {
    RgnHandle r = rgn_;
    rgn_ = nullptr;
    return r;
  }

 private:
  RgnHandle rgn_;
};

// The current port's clip, saved at the start and set back at the end of the scope.
class ClipScope {
 public:
  // Only saves the clip; the scope's user sets it.
  ClipScope() {
    if (saved_) GetClip(saved_);
  }
  // Replaces the clip by the rectangle (set even when the old clip could not be saved; it is then
  // not restored).
  explicit ClipScope(const Rect& clip) {
    if (saved_) GetClip(saved_);
    ClipRect(&clip);
  }
  // Replaces the clip by the region (same rule).
  explicit ClipScope(RgnHandle clip) {
    if (saved_) GetClip(saved_);
    SetClip(clip);
  }
  ~ClipScope() {
    if (saved_) SetClip(saved_);
  }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

  // False when the clip could not be saved (and so is not restored).
  bool ok() const { return saved_.get() != nullptr; }

 private:
  ScratchRgn saved_;
};

// The current port's clip narrowed to its intersection with a rectangle for the scope. When the
// regions cannot be made the clip is left as it is (and ok() is false).
class NarrowClipScope {
 public:
  explicit NarrowClipScope(Rect r) {  // r by value: making regions may move a handle it lies in
    ScratchRgn limit;
    if (!limit) {
      if (saved_) DisposeRgn(saved_.release());
      return;
    }
    if (!saved_) return;
    GetClip(saved_);
    RectRgn(limit.get(), &r);
    SectRgn(saved_.get(), limit.get(), limit.get());
    SetClip(limit.get());
  }
  ~NarrowClipScope() {
    if (saved_) SetClip(saved_);
  }
  NarrowClipScope(const NarrowClipScope&) = delete;
  NarrowClipScope& operator=(const NarrowClipScope&) = delete;

  bool ok() const { return saved_.get() != nullptr; }

 private:
  ScratchRgn saved_;
};
