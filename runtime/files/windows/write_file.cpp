#include "runtime/files/write_file.h"

#include <windows.h>

#include <algorithm>

#include <string>

namespace corvane {

namespace {

WriteError ErrorOf(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION: return WriteError::NoPermission;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND: return WriteError::NoFolder;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return WriteError::NoSpace;
    default: return WriteError::Failed;
  }
}

}  // namespace

std::optional<WriteError> WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return WriteError::IsFolder;
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : L".";
  std::wstring temporary(MAX_PATH + 1, L'\0');
  if (GetTempFileNameW(folder.c_str(), L"cor", 0, temporary.data()) == 0) return ErrorOf(GetLastError());
  temporary.resize(wcslen(temporary.c_str()));
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    return ErrorOf(error);
  }
  bool written = true;
  DWORD error = ERROR_SUCCESS;
  for (std::string_view rest = bytes; written && !rest.empty();) {
    DWORD done = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(rest.size(), 1 << 20));
    written = WriteFile(file, rest.data(), chunk, &done, nullptr) && done > 0;
    if (!written) error = GetLastError();
    rest.remove_prefix(done);
  }
  if (written && !FlushFileBuffers(file)) written = false, error = GetLastError();
  CloseHandle(file);
  if (written && !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    written = false, error = GetLastError();
  if (!written) {
    DeleteFileW(temporary.c_str());
    return ErrorOf(error);
  }
  return std::nullopt;
}

}  // namespace corvane
