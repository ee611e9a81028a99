#pragma once
// The open-file dialog on Windows: the system's common dialog.

#include <windows.h>

#include <optional>
#include <string>

#include "runtime/core/adapter.h"

namespace corvane::win32 {

// The question's title, filter and folder; nullopt when cancelled.
std::optional<std::wstring> AskForFileToOpen(HWND owner, const FileQuestion& question);

}  // namespace corvane::win32
