// Windows: the attributes of a path (a reparse point not followed), and the
// final path of the file a handle opened, links resolved.

#include <windows.h>

#include <string>

#include "runtime/files/path_facts.h"
#include "runtime/files/windows/full_path.h"
#include "runtime/text/path_text.h"

namespace corvane {

namespace {

// A long path in the form Windows takes whatever its length.
std::wstring Askable(const std::wstring& path) {
  const std::optional<std::wstring> full = FullPath(path);
  if (!full || full->size() < MAX_PATH) return path;
  const std::u16string extended = ExtendedLengthPath(std::u16string(full->begin(), full->end()));
  return std::wstring(extended.begin(), extended.end());
}

}  // namespace

PathFacts LookAt(const std::filesystem::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(Askable(path.native()).c_str(), GetFileExInfoStandard, &data)) {
    switch (GetLastError()) {
      case ERROR_FILE_NOT_FOUND:
      case ERROR_PATH_NOT_FOUND:
      case ERROR_INVALID_NAME:
      case ERROR_BAD_NETPATH:
        return {};
      case ERROR_ACCESS_DENIED: return {.error = FileError::NoPermission};
      case ERROR_SHARING_VIOLATION: return {.error = FileError::Locked};
      case ERROR_FILENAME_EXCED_RANGE: return {.error = FileError::NameTooLong};
      default: return {.error = FileError::ReadError};
    }
  }
  if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return {PathFacts::Kind::Link};
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return {PathFacts::Kind::Folder};
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) return {PathFacts::Kind::Other};
  return {PathFacts::Kind::File, (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow};
}

std::optional<std::filesystem::path> RealPath(const std::filesystem::path& path) {
  // Opened for no access: only its name is asked; a folder opens too.
  HANDLE file = CreateFileW(Askable(path.native()).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::wstring final(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
  if (length >= final.size()) {
    final.resize(length + 1);
    length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
  }
  CloseHandle(file);
  if (length == 0 || length >= final.size()) return std::nullopt;
  final.resize(length);
  // \\?\C:\... and \\?\UNC\server\share\...: the forms the folder is compared in.
  if (final.rfind(L"\\\\?\\UNC\\", 0) == 0) {
    final = L"\\\\" + final.substr(8);
  } else if (final.rfind(L"\\\\?\\", 0) == 0) {
    final = final.substr(4);
  }
  return std::filesystem::path(final);
}

}  // namespace corvane
