#pragma once
// The open- and save-file dialogs on Windows: the system's common dialogs.

#include <windows.h>

#include <optional>
#include <string>

#include "runtime/core/adapter.h"
#include "runtime/core/list_window.h"

namespace corvane::win32 {

// The question's title, filter and folder; nullopt when cancelled.
std::optional<std::wstring> AskForFileToOpen(HWND owner, const FileQuestion& question);

// The question's title and filter, in its folder on its name, modal to
// `owner`; the system asks before an existing file is replaced. nullopt
// when cancelled.
std::optional<std::wstring> AskForFileToSave(HWND owner, const SaveQuestion& question);

}  // namespace corvane::win32
