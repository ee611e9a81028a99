#pragma once
// Common controls 6 for a program without a manifest of its own (its
// resources are its icon and version block only): an activation context
// made at run time from a manifest the system already has that asks for
// them, active for the whole run. Buttons and boxes then look like the
// system's, edit boxes take Ctrl+A and show a cue banner.

#include <windows.h>

namespace corvane::win32 {

class VisualStyles {
 public:
  VisualStyles();
  ~VisualStyles();
  VisualStyles(const VisualStyles&) = delete;
  VisualStyles& operator=(const VisualStyles&) = delete;

  // Whether common controls 6 answer: an edit box takes a cue banner.
  bool active() const { return active_; }

 private:
  HANDLE context_ = INVALID_HANDLE_VALUE;
  ULONG_PTR cookie_ = 0;
  bool active_ = false;
};

}  // namespace corvane::win32
