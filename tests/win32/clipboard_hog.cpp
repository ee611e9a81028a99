// A program that puts a text on the clipboard to be rendered on demand, and
// then never answers: Windows waits for it whenever the clipboard is read.
//   clipboard_hog.exe EVENT   (EVENT is signalled once it owns the clipboard)

#include <windows.h>
#include <shellapi.h>

int main() {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!words || count < 2) return 2;
  HWND owner = CreateWindowExW(0, L"STATIC", L"hog", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  if (!owner || !OpenClipboard(owner)) return 1;
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, nullptr);  // rendered when asked: never
  CloseClipboard();
  SetEvent(OpenEventW(EVENT_MODIFY_STATE, FALSE, words[1]));
  Sleep(60000);  // hung: no message is ever answered
  return 0;
}
