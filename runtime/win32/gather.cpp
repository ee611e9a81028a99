#include "runtime/win32/gather.h"

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "runtime/shell/gathering.h"

namespace corvane::win32 {

namespace {

// Named after the program, in the session's own namespace: the programs
// one user's Explorer starts find each other, another session's do not.
constexpr wchar_t kFirstName[] = L"Local\\org.corvane.Corvane.GatherStartFiles";
constexpr wchar_t kWindowClass[] = L"org.corvane.Corvane.GatherStartFiles";
// What marks a WM_COPYDATA as a file sent to be gathered.
constexpr ULONG_PTR kSentFile = 0x43765346;  // "CvSF"
// How long a later program looks for the first's window, which the first
// makes just after it knew itself first.
constexpr std::chrono::milliseconds kFindingFirst{1000};
// How long a later program waits for the first's answer; no answer, it
// opens its file itself.
constexpr UINT kAnswerMs = 5000;

using Clock = Gathering::Clock;

struct First {
  Gathering rule;
  std::vector<std::filesystem::path> paths;
};

std::optional<std::u16string> Acceptable(const std::filesystem::path& path) {
  const std::wstring& text = path.native();
  return SentPath(std::as_bytes(std::span(text.data(), text.size())));
}

// The first's message-only window: each path another program sends is
// taken while the wait lasts (TRUE), else refused (FALSE).
LRESULT CALLBACK FirstProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message != WM_COPYDATA) return DefWindowProcW(window, message, w, l);
  auto* first = reinterpret_cast<First*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(l);
  if (!first || !data || data->dwData != kSentFile || (!data->lpData && data->cbData != 0)) return FALSE;
  const std::optional<std::u16string> path =
      SentPath(std::span(static_cast<const std::byte*>(data->lpData), data->cbData));
  if (!path || !first->rule.Arrived(Clock::now())) return FALSE;
  first->paths.emplace_back(std::wstring(path->begin(), path->end()));
  return TRUE;
}

// The first program: a window the others find, kept through the quiet
// period, then gone, so that later programs no longer wait for it.
std::vector<std::filesystem::path> GatherAsFirst(const std::filesystem::path& path) {
  First first{Gathering(Clock::now()), {path}};
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.lpfnWndProc = FirstProcedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = kWindowClass;
  RegisterClassExW(&window_class);
  HWND window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                                nullptr);
  if (!window) return first.paths;
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&first));
  for (Clock::time_point now = Clock::now(); !first.rule.Over(now); now = Clock::now()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(first.rule.Deadline() - now);
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left.count()), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  DestroyWindow(window);
  UnregisterClassW(kWindowClass, GetModuleHandleW(nullptr));
  return first.paths;
}

// A later program: whether the first took its file.
bool SendToFirst(const std::u16string& path) {
  const Clock::time_point give_up = Clock::now() + kFindingFirst;
  HWND window = nullptr;
  while (!(window = FindWindowExW(HWND_MESSAGE, nullptr, kWindowClass, nullptr))) {
    // No first any more (its wait is over), or it takes too long to come.
    HANDLE first = OpenMutexW(SYNCHRONIZE, FALSE, kFirstName);
    if (!first) return false;
    CloseHandle(first);
    if (Clock::now() >= give_up) return false;
    Sleep(10);
  }
  // The first's window is to come to the front, as this program's would have.
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  AllowSetForegroundWindow(process);
  COPYDATASTRUCT data{kSentFile, static_cast<DWORD>(path.size() * sizeof(char16_t)),
                      const_cast<char16_t*>(path.data())};
  DWORD_PTR answer = FALSE;
  const LRESULT sent = SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                                           SMTO_ABORTIFHUNG | SMTO_BLOCK, kAnswerMs, &answer);
  return sent != 0 && answer == TRUE;
}

}  // namespace

Gathered GatherStartFile(const std::filesystem::path& path) {
  const std::optional<std::u16string> sent = Acceptable(path);
  if (!sent) return {false, {path}};  // a device (NUL, CON): no file to list with others
  HANDLE first = CreateMutexW(nullptr, FALSE, kFirstName);
  if (first && GetLastError() != ERROR_ALREADY_EXISTS) {
    Gathered gathered{false, GatherAsFirst(path)};
    CloseHandle(first);  // after the window is gone: a later program looks for it while this exists
    return gathered;
  }
  // Held no longer than this: the name stays while any program holds it.
  if (first) CloseHandle(first);
  if (SendToFirst(*sent)) return {true, {}};
  return {false, {path}};
}

}  // namespace corvane::win32
