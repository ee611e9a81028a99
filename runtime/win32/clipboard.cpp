#include "runtime/win32/clipboard.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace corvane::win32 {

namespace {

// Another program may hold the clipboard open for a moment: the one that
// just copied or ended, a clipboard manager or the system's clipboard
// history reading what changed. Asked again a few times, it is had.
bool OpenClipboardSoon(HWND owner) {
  for (int attempt = 0; attempt < 15; ++attempt) {
    if (OpenClipboard(owner)) return true;
    Sleep(15);
  }
  return false;
}

}  // namespace

std::optional<std::u16string> ClipboardText(HWND owner) {
  if (!OpenClipboardSoon(owner)) return std::nullopt;
  std::optional<std::u16string> text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
      text.emplace(units, GlobalSize(data) / sizeof(char16_t));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

std::optional<std::u16string> ClipboardTextWithin(std::chrono::milliseconds limit) {
  struct Shared {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<std::optional<std::u16string>> text;
  };
  auto shared = std::make_shared<Shared>();
  std::thread([shared] {
    std::optional<std::u16string> text = ClipboardText(nullptr);
    std::lock_guard lock(shared->mutex);
    shared->text = std::move(text);
    shared->done.notify_all();
  }).detach();
  std::unique_lock lock(shared->mutex);
  if (!shared->done.wait_for(lock, limit, [&] { return shared->text.has_value(); })) return std::nullopt;
  return std::move(*shared->text);
}

bool PutClipboardText(HWND owner, std::u16string_view text) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (text.size() + 1) * sizeof(char16_t));
  if (!memory) return false;
  std::copy(text.begin(), text.end(), static_cast<char16_t*>(GlobalLock(memory)));
  GlobalUnlock(memory);
  if (!OpenClipboardSoon(owner)) {
    GlobalFree(memory);
    return false;
  }
  EmptyClipboard();
  const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  if (!put) GlobalFree(memory);  // the system owns it only once it is there
  return put;
}

bool OwnClipboard() {
  DWORD process = 0;
  if (HWND owner = GetClipboardOwner()) GetWindowThreadProcessId(owner, &process);
  return process == GetCurrentProcessId();
}

}  // namespace corvane::win32
