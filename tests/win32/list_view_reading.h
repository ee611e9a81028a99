#pragma once
// A list window read from outside, as a screen reader or a user meets it:
// cells through LVM_GETITEMTEXTW (which asks the window's LVN_GETDISPINFO),
// headers through the header control, the colour a static is painted in.

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace corvane::testing {

inline std::u16string WindowText(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return std::u16string(text.begin(), text.end());
}

// A cell as the view gives it to anyone who asks, in a buffer of `room` units.
inline std::u16string CellText(HWND rows, std::size_t row, int column, int room = 1024) {
  std::wstring text(static_cast<std::size_t>(room), L'\0');
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text.data();
  item.cchTextMax = room;
  const LRESULT length = SendMessageW(rows, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
  text.resize(static_cast<std::size_t>(length < 0 ? 0 : length));
  return std::u16string(text.begin(), text.end());
}

inline std::vector<std::u16string> Headers(HWND rows) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(rows, LVM_GETHEADER, 0, 0));
  std::vector<std::u16string> headers;
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = L"";
    HDITEMW item{};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(header, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
    headers.emplace_back(text, text + wcslen(text));
  }
  return headers;
}

inline int ColumnCount(HWND rows) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(rows, LVM_GETHEADER, 0, 0));
  return static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
}

// The colour `window` has `control` paint its text in (0xBBGGRR).
inline COLORREF StaticTextColour(HWND window, HWND control) {
  HDC dc = CreateCompatibleDC(nullptr);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
  const COLORREF colour = GetTextColor(dc);
  DeleteDC(dc);
  return colour;
}

// Keys held in the thread's key state while it lives, as the keyboard
// holds them (Ctrl for Ctrl+C, Shift for Shift+F1).
class KeysHeld {
 public:
  explicit KeysHeld(std::initializer_list<BYTE> keys) {
    GetKeyboardState(keys_);
    BYTE down[256];
    std::copy(std::begin(keys_), std::end(keys_), down);
    for (const BYTE key : keys) down[key] = 0x80;
    SetKeyboardState(down);
  }
  ~KeysHeld() { SetKeyboardState(keys_); }
  KeysHeld(const KeysHeld&) = delete;
  KeysHeld& operator=(const KeysHeld&) = delete;

 private:
  BYTE keys_[256] = {};
};

}  // namespace corvane::testing
