#pragma once
// A window built from a form, on Windows: real BUTTON, EDIT and STATIC
// controls in the form's places, scaled to the window's DPI and font, in the
// order they read (which Tab follows). Each control's state that the system
// does not keep (its text colour, what shows beside its text, its hint) is
// one struct per control. Edit boxes take pastes as the core says, take no
// input while it is blocked, and paint their marks and hint over themselves.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/adapter.h"
#include "runtime/form.h"
#include "runtime/win32/help_popup.h"
#include "runtime/win32/window.h"

namespace corvane::win32 {

class FormWindow final : public Window {
 public:
  FormWindow(const Form& form, WindowHost& host) : Window(form.window_id, host), form_(form) {}
  ~FormWindow() override;
  // Creates the window and its controls, in `reading_order`, and shows it.
  void Create(const std::vector<int>& reading_order);

  std::optional<int> IndexOf(HWND hwnd) const override;
  HWND Control(int index) const override;
  bool Intercept(const MSG& message) override;

  void SetTextColour(int index, std::optional<std::uint32_t> colour);
  void Decorate(int index, const Decoration& decoration);
  void SetHint(int index, std::u16string_view hint, std::optional<std::uint32_t> colour);
  // Shift+F1's answer under the control, until the next key or click.
  void ShowHelp(int index, std::u16string_view text);

  // What the window shows, for a look from outside.
  const Decoration& DecorationOf(int index) const;
  int MarkSide(int index) const;
  std::wstring HintOf(int index) const;
  HWND tooltip() const { return tooltip_; }
  std::u16string HelpShown() const { return help_.Words(); }
  UINT dpi() const { return dpi_; }

 protected:
  std::optional<LRESULT> Own(UINT message, WPARAM wparam, LPARAM lparam) override;
  void Deactivated() override { help_.Hide(); }  // it belongs to the window the user left

 private:
  struct ControlState {
    HWND hwnd = nullptr;                       // null: a control never drawn (the common dialog)
    std::optional<std::uint32_t> text_colour;  // nullopt: the system's
    Decoration decoration;                     // the signs beside its text, and their words
    bool decorated = false;                    // its margins are the core's, not the system's
    std::wstring hint;                         // painted where no cue banner shows it
    std::optional<std::uint32_t> hint_colour;
  };

  static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR index,
                                   DWORD_PTR window);
  // Lays the window out for `dpi`: its font, its form's scale, its margins.
  void ApplyDpi(UINT dpi);
  std::optional<LRESULT> Colour(HWND control, HDC dc);
  void Paste(int index);
  int SignSideOf(int index) const;

  const Form& form_;
  std::vector<ControlState> controls_;  // in the form's order
  HWND tooltip_ = nullptr;
  HelpPopup help_;
  UINT dpi_ = 96;
  HFONT font_ = nullptr;
};

}  // namespace corvane::win32
