#pragma once
// The clipboard's text on Windows, read whole and never waited for long.

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::win32 {

// The clipboard's text whole: up to the end of its memory, not only to its
// first zero, so that the core sees what it really holds. `owner` opens it.
std::optional<std::u16string> ClipboardText(HWND owner);

// The same, read on a thread of its own and given up after `limit`: the
// program that holds the clipboard renders it when asked, and one that does
// not answer would otherwise hold the window unpainted for seconds.
std::optional<std::u16string> ClipboardTextWithin(std::chrono::milliseconds limit);

// Puts `text` on the clipboard as Unicode text, `owner` its owner: false
// when the clipboard could not be had.
bool PutClipboardText(HWND owner, std::u16string_view text);

// Whether a window of this process put the clipboard's content there.
bool OwnClipboard();

}  // namespace corvane::win32
