#pragma once
// A list window on Windows: a resizable top-level window of its own class
// with a report-view list view that holds no text (LVS_OWNERDATA: each cell
// is asked of the core when the view draws it or a screen reader reads it,
// so a million rows cost nothing until they show), a summary line, a
// progress line and a row of a drop-down (where the look has choices) and
// push buttons (those the look names). It draws and reports; every word and
// rule is the core's.

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/list_window.h"
#include "runtime/win32/window.h"

namespace corvane::win32 {

inline constexpr wchar_t kListWindowClass[] = L"CorvaneListWindow";
class Win32ListWindow final : public Window, public ListWindow {
 public:
  Win32ListWindow(std::uint32_t id, WindowHost& host, const ListWindowLook& look, ListWindowEvents& events);
  ~Win32ListWindow() override;
  // Creates the window and its controls, and shows it.
  void Create();

  // ---- win32::Window
  std::optional<int> IndexOf(HWND hwnd) const override;
  HWND Control(int index) const override;
  bool Intercept(const MSG& message) override;

  // ---- ListWindow
  void SetRowCount(std::size_t rows) override;
  void Redraw() override;
  void SetSummary(std::u16string_view text, bool failure) override;
  void SetProgress(std::u16string_view text) override;
  void SetButton(ListButton button, std::u16string_view caption, bool enabled) override;
  void Announce(std::u16string_view text) override;
  std::vector<std::size_t> SelectedRows() const override;
  void PutOnClipboard(std::u16string_view text) override;
  std::optional<std::filesystem::path> AskSavePath(const SaveQuestion& question) override;
  void StartTicks(std::chrono::milliseconds every) override;
  void StopTicks() override;

  // ---- What the window shows, for a look from outside.
  HWND rows() const { return rows_; }
  HWND summary() const { return summary_; }
  HWND progress() const { return progress_; }
  // Null for a button the window does not have (its caption in the look was empty).
  HWND button(ListButton button) const { return buttons_[static_cast<std::size_t>(button)]; }
  // The drop-down and its label; null when the look has no choices.
  HWND choice_label() const { return choice_label_; }
  HWND choices() const { return choices_; }
  bool failure() const { return failure_; }
  UINT dpi() const { return dpi_; }

 protected:
  std::optional<LRESULT> Own(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  // The controls by index, in the order Tab takes them.
  enum : int { kRows = 0, kSummary = 1, kProgress = 2, kChoiceLabel = 3, kChoices = 4, kFirstButton = 5 };

  std::optional<LRESULT> Notified(const NMHDR& header);
  void FillCell(LVITEMW& item);
  // The drop-down's entry now, told to the core if the user changed it.
  void ReportChoice();
  // Font, column widths and places at `dpi`.
  void ApplyDpi(UINT dpi);
  void LayOut();
  // The client size the window opens at, at the current DPI.
  SIZE FirstSize() const;
  int AverageWidth() const;
  int DigitWidth() const;
  int LineHeight() const;
  int TextWidth(HWND control) const;
  int ButtonWidth(HWND button) const;
  int ChoicesWidth() const;
  // The drop-down, its label and the buttons side by side.
  int RowWidth() const;

  ListWindowLook look_;
  ListWindowEvents& events_;
  HWND rows_ = nullptr, summary_ = nullptr, progress_ = nullptr, choice_label_ = nullptr, choices_ = nullptr;
  int reported_choice_ = -1;  // the entry the core last heard of (or was set up with)
  std::array<HWND, kListButtons> buttons_{};
  bool failure_ = false;
  UINT dpi_ = 96;
  HFONT font_ = nullptr;
  // Outlives the object in a handler that tells the core of a close.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace corvane::win32
