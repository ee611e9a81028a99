#pragma once
// A top-level window of the Windows program, and what every one of them
// does alike. Its messages reach its own object directly: the object's
// address is the window's GWLP_USERDATA. It asks the core before it closes,
// reports clicks, edits and dropped files, runs the tasks posted to it,
// gives the focus back to the control that had it when the user comes back,
// and keeps the core's items in its system menu. What a window holds (a
// form's controls; a list) is its subclass's, in a file of its own.

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/adapter.h"
#include "runtime/win32/accessibility.h"

namespace corvane::win32 {

// What the windows share, from the binding that keeps them.
class WindowHost {
 public:
  virtual AdapterEvents& events() = 0;
  virtual Accessibility& accessibility() = 0;
  // Whether common controls 6 draw the windows.
  virtual bool visual_styles() const = 0;
  // While a long operation runs, no input reaches a control (BlockInput).
  virtual bool blocked() const = 0;
  // A brush of `colour` (0xBBGGRR), kept for as long as the binding lives.
  virtual HBRUSH Brush(std::uint32_t colour) = 0;
  // The window's handle is gone (WM_NCDESTROY): its object may go now, and
  // nothing of it is touched after this call.
  virtual void Destroyed(std::uint32_t window) = 0;

 protected:
  ~WindowHost() = default;
};

class Window {
 public:
  Window(std::uint32_t id, WindowHost& host) : host_(host), id_(id) {}
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  std::uint32_t id() const { return id_; }
  HWND hwnd() const { return hwnd_; }
  // From its creation until it is being destroyed.
  bool open() const { return hwnd_ && !destroying_; }

  // The program's window that `hwnd` is, is a control of, or owns (a
  // tooltip, a popup); null for a window of anyone else's.
  static Window* Of(HWND hwnd);

  // The control `hwnd` is, by its place among the window's controls; -1:
  // the window itself; nullopt: none of this window's.
  virtual std::optional<int> IndexOf(HWND hwnd) const = 0;
  virtual HWND Control(int index) const = 0;
  // A message on its way to the window or one of its controls, before they
  // see it: true when it must go no further.
  virtual bool Intercept(const MSG&) { return false; }

  // The control that has the keyboard focus, or has it back when the user
  // returns to the window.
  std::optional<int> Focused() const;
  void SetFocus(HWND control);
  // Runs `task` from the window's messages, after the one being handled.
  void Post(std::function<void()> task);
  // After a separator, below the system's own items; replaced as a whole.
  void SetMenu(const std::vector<WindowMenuItem>& items);
  // Says `text` at once, as news of `control`; the latest few are kept.
  void Announce(HWND control, std::u16string_view text);
  const std::deque<std::u16string>& announced() const { return announced_; }

 protected:
  // The class procedure of every window of the program: it finds the
  // window's object and hands it the message. CreateWindowExW is given the
  // object's address as its creation parameter.
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  // The subclass's own handling of a message, first; nullopt: the common
  // handling, then the system's.
  virtual std::optional<LRESULT> Own(UINT message, WPARAM wparam, LPARAM lparam) = 0;
  // The user left the window for another.
  virtual void Deactivated() {}

  WindowHost& host_;
  HWND hwnd_ = nullptr;

 private:
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void Drop(HDROP drop);

  std::uint32_t id_;
  bool destroying_ = false;
  HWND focus_ = nullptr;  // the control that had the focus when the window was left
  std::size_t menu_items_ = 0;  // the core's items in the system menu
  std::deque<std::function<void()>> tasks_;
  std::deque<std::u16string> announced_;
};

}  // namespace corvane::win32
