#include "runtime/win32/file_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

namespace corvane::win32 {

namespace {

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

// What both dialogs are asked: a type list of one entry (its text and its
// pattern, each ending in a zero, and a zero after), the folder it opens in
// and its title; the chosen path comes back in `path`, which may hold the
// name offered. The strings must outlive the dialog.
struct Question {
  std::wstring filter, folder, title;
  std::vector<wchar_t> path = std::vector<wchar_t>(32768, L'\0');

  Question(std::wstring type, std::wstring_view pattern, std::wstring folder_, std::wstring title_)
      : filter(std::move(type)), folder(std::move(folder_)), title(std::move(title_)) {
    filter += L'\0';
    filter += pattern;
    filter += L'\0';
  }

  OPENFILENAMEW Dialog(HWND owner, DWORD flags) {
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | flags;
    return dialog;
  }
};

}  // namespace

std::optional<std::wstring> AskForFileToOpen(HWND owner, const FileQuestion& question) {
  Question asked(Wide(question.every_file) + L" (*.*)", L"*.*", Wide(question.folder), Wide(question.title));
  OPENFILENAMEW dialog = asked.Dialog(owner, OFN_FILEMUSTEXIST);
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  return std::wstring(asked.path.data());
}

std::optional<std::wstring> AskForFileToSave(HWND owner, const SaveQuestion& question) {
  Question asked(Wide(question.filter), L"*", question.folder.wstring(), Wide(question.title));
  const std::wstring name = Wide(question.name);
  std::copy_n(name.begin(), std::min(name.size(), asked.path.size() - 1), asked.path.begin());
  OPENFILENAMEW dialog = asked.Dialog(owner, OFN_OVERWRITEPROMPT);
  if (!GetSaveFileNameW(&dialog)) return std::nullopt;
  return std::wstring(asked.path.data());
}

}  // namespace corvane::win32
