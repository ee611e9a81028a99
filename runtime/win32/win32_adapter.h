#pragma once
// The binding to the Win32 API. It keeps the program's windows, each an
// object of its own that gets its messages (a form's window: FormWindow; a
// list window, Win32ListWindow, is the core's to keep),
// runs the message loop, where every message passes the core's rules on its
// way (the keys the core gives a meaning to, input while it is blocked),
// and hands the core's requests to the window they are for.

#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/core/adapter.h"
#include "runtime/win32/accessibility.h"
#include "runtime/win32/form_window.h"
#include "runtime/win32/list_window.h"
#include "runtime/win32/visual_styles.h"
#include "runtime/win32/window.h"

namespace corvane::win32 {

class Win32Adapter final : public Adapter, private WindowHost {
 public:
  Win32Adapter();
  ~Win32Adapter() override;

  void Attach(AdapterEvents& events) override { events_ = &events; }
  void BuildWindow(const Form& form, const std::vector<int>& reading_order) override;
  void CloseWindow(std::uint32_t window) override;
  bool IsOpen(std::uint32_t window) const override;
  std::u16string Text(ControlRef control) const override;
  void SetText(ControlRef control, std::u16string_view text) override;
  bool Enabled(ControlRef control) const override;
  void SetEnabled(ControlRef control, bool enabled) override;
  bool Checked(ControlRef control) const override;
  void SetChecked(ControlRef control, bool checked) override;
  std::optional<ControlRef> Focused(std::uint32_t window) const override;
  void SetFocus(ControlRef control) override;
  void SetTextColour(ControlRef control, std::optional<std::uint32_t> colour) override;
  void Decorate(ControlRef control, const Decoration& decoration) override;
  void SetHint(ControlRef control, std::u16string_view hint, std::optional<std::uint32_t> colour) override;
  void SetAccessibleName(ControlRef control, std::u16string_view name) override;
  void Announce(ControlRef control, std::u16string_view text) override;
  void ShowHelp(ControlRef control, std::u16string_view text) override;
  std::optional<std::u16string> ForeignClipboardText() const override;
  std::optional<std::u16string> AskForFile(std::uint32_t window, const FileQuestion& question) override;
  void SetWindowMenu(std::uint32_t window, const std::vector<WindowMenuItem>& items) override;
  void BlockInput(bool blocked) override { blocked_ = blocked; }
  void RunPendingEvents() override;
  void Post(std::uint32_t window, std::function<void()> task) override;
  void RunLoop() override;
  std::unique_ptr<ListWindow> OpenListWindow(const ListWindowLook& look, ListWindowEvents& events) override;
  void Exit(int status) override;

  // ---- What the windows show, for a look from outside (the tests).
  HWND Window(std::uint32_t window) const;
  HWND Control(ControlRef control) const;
  Mark MarkOf(ControlRef control) const;
  // The side of the mark painted beside the control's text (0: none).
  int MarkSide(ControlRef control) const;
  bool WarningOf(ControlRef control) const;
  // The words of the control's tooltip, whole (its accessible description).
  std::u16string DescriptionOf(ControlRef control) const;
  std::wstring HintOf(ControlRef control) const;
  HWND Tooltip(std::uint32_t window) const;
  // The words Shift+F1 shows now; empty when none shows.
  std::u16string HelpShown(std::uint32_t window) const;
  // What the window's screen reader was told (the latest few): Wine has no
  // UI Automation notification to listen to.
  const std::deque<std::u16string>& Announced(std::uint32_t window) const;
  // The DPI the window is laid out at, and whether common controls 6 draw it.
  UINT DpiOf(std::uint32_t window) const;
  bool VisualStylesActive() const { return visual_styles_.active(); }
  // The list window opened last, while it is open.
  Win32ListWindow* LatestList() const;

 private:
  // What the windows share (WindowHost).
  AdapterEvents& events() override { return *events_; }
  Accessibility& accessibility() override { return accessibility_; }
  bool visual_styles() const override { return visual_styles_.active(); }
  bool blocked() const override { return blocked_; }
  HBRUSH Brush(std::uint32_t colour) override;
  void Destroyed(std::uint32_t window) override;

  // The open window of that id, and the same if it was built from a form.
  win32::Window* Find(std::uint32_t window) const;
  FormWindow* FindForm(std::uint32_t window) const;
  // The control a message is for, in the window it belongs to.
  std::optional<ControlRef> RefOf(win32::Window* window, HWND hwnd) const;
  // Gives a message to the core first; true when it must go no further.
  bool Intercept(const MSG& message);
  void Dispatch(MSG& message);

  VisualStyles visual_styles_;  // first: every window is made under it
  AdapterEvents* events_ = nullptr;
  std::map<std::uint32_t, std::unique_ptr<win32::Window>> windows_;
  // The list windows, owned by the core that opened them, by their ids.
  std::map<std::uint32_t, Win32ListWindow*> lists_;
  std::uint32_t next_list_ = 0;
  bool ending_ = false;  // the binding is being destroyed
  std::map<std::uint32_t, HBRUSH> brushes_;  // by colour
  Accessibility accessibility_;
  bool blocked_ = false;
};

}  // namespace corvane::win32
