// A list window as a user and a screen reader meet it on Windows: cells read
// with LVM_GETITEMTEXTW as a screen reader reads another program's list
// view, clicks and keys through the queue, the clipboard read back.

#include "tests/win32/win32_list_driver.h"

#include <cstdlib>

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include "runtime/core/look.h"
#include "runtime/win32/clipboard.h"
#include "runtime/win32/list_window.h"
#include "tests/win32/list_view_reading.h"

namespace corvane::testing {
namespace {

class Win32ListDriver final : public ListDriver {
 public:
  Win32ListDriver(win32::Win32Adapter& adapter, std::uint32_t id) : adapter_(adapter), id_(id) {}

  bool Open() const override { return W() && IsWindowVisible(W()->hwnd()); }
  std::u16string Title() const override { return WindowText(Hwnd()); }
  std::vector<std::u16string> Headers() const override { return testing::Headers(Rows()); }
  std::size_t RowCount() const override {
    return static_cast<std::size_t>(SendMessageW(Rows(), LVM_GETITEMCOUNT, 0, 0));
  }
  std::vector<std::u16string> Row(std::size_t row) const override {
    std::vector<std::u16string> cells;
    for (int c = 0; c < ColumnCount(Rows()); ++c) cells.push_back(CellText(Rows(), row, c));
    return cells;
  }
  std::u16string Summary() const override { return WindowText(W() ? W()->summary() : nullptr); }
  bool SummaryInFailureColour() const override {
    return W() && StaticTextColour(Hwnd(), W()->summary()) == static_cast<COLORREF>(look::kMismatch);
  }
  std::u16string Progress() const override { return WindowText(W() ? W()->progress() : nullptr); }
  std::u16string ButtonCaption(ListButton button) const override { return WindowText(Button(button)); }
  bool ButtonEnabled(ListButton button) const override { return Button(button) && IsWindowEnabled(Button(button)); }
  bool ButtonShown(ListButton button) const override { return Button(button) && IsWindowVisible(Button(button)); }
  std::u16string ChoiceLabel() const override { return W() ? WindowText(W()->choice_label()) : std::u16string(); }
  std::vector<std::u16string> Choices() const override {
    std::vector<std::u16string> choices;
    HWND box = Box();
    const int count = box ? static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0)) : 0;
    for (int i = 0; i < count; ++i) {
      std::wstring text(static_cast<std::size_t>(SendMessageW(box, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
      text.resize(static_cast<std::size_t>(SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
      choices.emplace_back(text.begin(), text.end());
    }
    return choices;
  }
  std::size_t Chosen() const override {
    const LRESULT chosen = Box() ? SendMessageW(Box(), CB_GETCURSEL, 0, 0) : 0;
    return chosen < 0 ? 0 : static_cast<std::size_t>(chosen);
  }
  // With the keyboard, as a user does: the focus on the drop-down, F4
  // opens its list, Down or Up to the entry, Enter picks it.
  void Choose(std::size_t choice) override {
    HWND box = Box();
    if (!box || choice >= Choices().size()) return;
    ::SetFocus(box);
    KeyTo(box, VK_F4);
    const int steps = static_cast<int>(choice) - static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0));
    for (int i = 0; i < std::abs(steps); ++i) KeyTo(box, steps > 0 ? VK_DOWN : VK_UP);
    KeyTo(box, VK_RETURN);
  }
  // The press and the release from the queue, as from the mouse; a greyed
  // button takes no click.
  void Press(ListButton button) override {
    HWND hwnd = Button(button);
    if (!hwnd || !IsWindowEnabled(hwnd)) return;
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    adapter_.RunPendingEvents();
  }
  void PressKey(Key key) override {
    if (key == Key::Help) {
      const KeysHeld shift({VK_SHIFT, VK_LSHIFT});
      return SendKey(VirtualKey(key));
    }
    SendKey(VirtualKey(key));
  }
  void CopyRows(const std::vector<std::size_t>& rows) override {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED;
    SendMessageW(Rows(), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    item.state = LVIS_SELECTED;
    for (const std::size_t row : rows) SendMessageW(Rows(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    const KeysHeld control({VK_CONTROL, VK_LCONTROL});
    SendKey('C');
  }
  // Whole, less the terminating zero its memory ends with.
  std::u16string Clipboard() const override {
    std::u16string text = win32::ClipboardText(nullptr).value_or(u"");
    while (!text.empty() && text.back() == u'\0') text.pop_back();
    return text;
  }
  void CloseFromFrame() override {
    PostMessageW(Hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
    adapter_.RunPendingEvents();
  }
  std::vector<std::u16string> Announced() const override {
    if (!W()) return {};
    return {W()->announced().begin(), W()->announced().end()};
  }
  // The name the system's accessible object of the view gives it.
  std::u16string RowsName() const override {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(Rows(), OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&accessible))))
      return {};
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::u16string text;
    if (SUCCEEDED(accessible->get_accName(self, &name)) && name) text.assign(name, name + SysStringLen(name));
    SysFreeString(name);
    accessible->Release();
    return text;
  }
  // A Windows screen reader reads a list view's row cell by cell with
  // LVM_GETITEMTEXT, as here.
  std::u16string RowSaid(std::size_t row) const override {
    std::u16string said;
    for (const std::u16string& cell : Row(row)) {
      if (!said.empty()) said += u"，";
      said += cell;
    }
    return said;
  }

 private:
  // The window while it is open; null once it is gone.
  win32::Win32ListWindow* W() const {
    win32::Win32ListWindow* window = adapter_.LatestList();
    return window && window->id() == id_ ? window : nullptr;
  }
  HWND Hwnd() const { return W() ? W()->hwnd() : nullptr; }
  HWND Rows() const { return W() ? W()->rows() : nullptr; }
  HWND Button(ListButton button) const { return W() ? W()->button(button) : nullptr; }
  HWND Box() const { return W() ? W()->choices() : nullptr; }
  // A key to `control`, through the queue, as the keyboard sends it.
  void KeyTo(HWND control, WPARAM key) {
    PostMessageW(control, WM_KEYDOWN, key, 1);
    PostMessageW(control, WM_KEYUP, key, 0xC0000001);
    adapter_.RunPendingEvents();
  }
  // To the rows, through the queue, as the keyboard sends it.
  void SendKey(WPARAM key) {
    SetFocus(Rows());
    PostMessageW(Rows(), WM_KEYDOWN, key, 1);
    PostMessageW(Rows(), WM_KEYUP, key, 0xC0000001);
    adapter_.RunPendingEvents();
  }

  win32::Win32Adapter& adapter_;
  std::uint32_t id_;
};

}  // namespace

std::unique_ptr<ListDriver> MakeWin32ListDriver(win32::Win32Adapter& adapter, std::uint32_t window) {
  return std::make_unique<Win32ListDriver>(adapter, window);
}

}  // namespace corvane::testing
