#include "runtime/win32/file_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace corvane::win32 {

namespace {

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

std::optional<std::wstring> AskForFileToOpen(HWND owner, const FileQuestion& question) {
  const std::wstring folder = Wide(question.folder), title = Wide(question.title);
  // Pairs of a name and its pattern, each ending in a zero, and a zero after the last.
  std::wstring filter = Wide(question.every_file) + L" (*.*)";
  filter += L'\0';
  filter += L"*.*";
  filter += L'\0';
  std::vector<wchar_t> path(32768, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = title.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  return std::wstring(path.data());
}

std::optional<std::wstring> AskForFileToSave(HWND owner, const SaveQuestion& question) {
  const std::wstring folder = question.folder.wstring(), title = Wide(question.title);
  // The one entry of the type list and its pattern, each ending in a zero, and a zero after.
  std::wstring filter = Wide(question.filter);
  filter += L'\0';
  filter += L"*";
  filter += L'\0';
  std::vector<wchar_t> path(32768, L'\0');
  const std::wstring name = Wide(question.name);
  std::copy_n(name.begin(), std::min(name.size(), path.size() - 1), path.begin());
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = path.data();
  dialog.nMaxFile = static_cast<DWORD>(path.size());
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrTitle = title.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetSaveFileNameW(&dialog)) return std::nullopt;
  return std::wstring(path.data());
}

}  // namespace corvane::win32
