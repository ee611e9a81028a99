// What another program's windows say, read from outside as a screen reader
// reads them: WM_GETTEXT of every control. For the Wine end-to-end tests,
// which see the windows through X but not a static text's words.
//   window_texts.exe    prints a line "TITLE<tab>ID<tab>STATE<tab>TEXT" for
//       each control of each visible top-level window, in UTF-8; STATE is
//       "enabled" or "greyed".

#include <windows.h>

#include <string>

namespace {

std::wstring TextOf(HWND hwnd) {
  const LRESULT length = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(SendMessageW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

// UTF-8 whatever the console's code page: the test reads the bytes.
void Print(const std::wstring& line) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), bytes.data(), size, nullptr, nullptr);
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

struct Top {
  HWND hwnd;
  std::wstring title;
};

// The window's own controls only, not theirs (a list view's header).
BOOL CALLBACK PrintControl(HWND control, LPARAM top_param) {
  const Top& top = *reinterpret_cast<const Top*>(top_param);
  if (GetParent(control) != top.hwnd) return TRUE;
  const wchar_t* state = IsWindowEnabled(control) ? L"enabled" : L"greyed";
  Print(top.title + L"\t" + std::to_wstring(GetDlgCtrlID(control)) + L"\t" + state + L"\t" + TextOf(control) + L"\n");
  return TRUE;
}

BOOL CALLBACK PrintWindow(HWND hwnd, LPARAM) {
  if (!IsWindowVisible(hwnd)) return TRUE;
  Top top{hwnd, TextOf(hwnd)};
  EnumChildWindows(hwnd, &PrintControl, reinterpret_cast<LPARAM>(&top));
  return TRUE;
}

}  // namespace

int main() { return EnumWindows(&PrintWindow, 0) ? 0 : 1; }
