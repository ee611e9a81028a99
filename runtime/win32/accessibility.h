#pragma once
// What a screen reader makes of the Windows program's controls beyond what
// the system derives itself (an edit box is named by the label before it):
// names and descriptions set through MSAA's IAccPropServices, and
// announcements, by UI Automation's notification where Windows has it
// (10, 1709 on) and by a live region's change where it does not.

#include <windows.h>

#include <string>

struct IAccPropServices;

namespace corvane::win32 {

class Accessibility {
 public:
  Accessibility();
  ~Accessibility();
  Accessibility(const Accessibility&) = delete;
  Accessibility& operator=(const Accessibility&) = delete;

  // Whether each call reached the system: false where a property service
  // is missing or declines (as Wine's does).
  bool SetName(HWND control, const std::wstring& name);
  bool SetDescription(HWND control, const std::wstring& description);
  // Says `text` at once: a notification of `box`, whose change is also
  // raised as a live region's (polite).
  void Announce(HWND box, const std::wstring& text);

 private:
  bool SetString(HWND control, const GUID& property, const std::wstring& text);

  IAccPropServices* services_ = nullptr;
  bool com_ = false;
};

}  // namespace corvane::win32
