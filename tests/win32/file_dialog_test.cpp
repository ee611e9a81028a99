// The system's open-file dialog of the Windows program shows what the core
// asks: its title, its filter of every file, and the folder it starts in.

#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <filesystem>
#include <string>

#include "runtime/core/file_question.h"
#include "runtime/win32/file_dialog.h"

namespace corvane::testing {
namespace {

// What the dialog showed, read while it showed, before it was cancelled.
struct Seen {
  std::wstring title, filter, folder;
  bool shown = false;
};
Seen g_seen;

std::wstring TextOf(HWND hwnd) {
  wchar_t text[1024] = L"";
  GetWindowTextW(hwnd, text, 1024);
  return text;
}

BOOL CALLBACK ReadDialog(HWND hwnd, LPARAM) {
  wchar_t name[16] = L"";
  GetClassNameW(hwnd, name, 16);
  if (std::wstring(name) != L"#32770" || !IsWindowVisible(hwnd)) return TRUE;
  g_seen.shown = true;
  g_seen.title = TextOf(hwnd);
  g_seen.filter = TextOf(GetDlgItem(hwnd, cmb1));
  wchar_t folder[MAX_PATH] = L"";
  SendMessageW(hwnd, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
  g_seen.folder = folder;
  PostMessageW(hwnd, WM_COMMAND, IDCANCEL, 0);
  return FALSE;
}

// Looks for the dialog from its own message loop until it has seen it.
void CALLBACK LookForDialog(HWND, UINT, UINT_PTR timer, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), ReadDialog, 0);
  if (g_seen.shown) KillTimer(nullptr, timer);
}

TEST(FileDialog, ShowsTheCoresTitleFilterAndFolder) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / L"corvane 对话框";
  std::filesystem::create_directories(folder);
  const std::u16string previous = (folder / L"上次的文件.iso").u16string();
  g_seen = {};
  SetTimer(nullptr, 0, 100, LookForDialog);
  EXPECT_EQ(win32::AskForFileToOpen(nullptr, OpenFileQuestion(previous)), std::nullopt) << "cancelled";
  std::filesystem::remove(folder);
  ASSERT_TRUE(g_seen.shown);
  EXPECT_EQ(g_seen.title, L"选择要计算的文件");
  EXPECT_EQ(g_seen.filter, L"所有文件 (*.*)");
  EXPECT_EQ(std::filesystem::path(g_seen.folder), folder) << "the folder of the file chosen last";
}

}  // namespace
}  // namespace corvane::testing
