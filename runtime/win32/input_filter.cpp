#include "runtime/win32/input_filter.h"

namespace corvane::win32 {

std::optional<Key> KeyOf(WPARAM virtual_key) {
  switch (virtual_key) {
    case VK_RETURN: return Key::Enter;
    case VK_SPACE: return Key::Space;
    case VK_ESCAPE: return Key::Escape;
    // Shift+F1, "What's This"; F1 alone is the system's.
    case VK_F1: return GetKeyState(VK_SHIFT) < 0 ? std::optional(Key::Help) : std::nullopt;
    default: return std::nullopt;
  }
}

namespace {

bool IsUserInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || message == WM_CONTEXTMENU ||
         message == WM_NCLBUTTONDBLCLK;
}

bool WithModifier() { return GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0; }

}  // namespace

bool BlockedInput(const MSG& message, std::optional<ControlRef> control, AdapterEvents& events) {
  if (!IsUserInput(message.message)) return false;
  // Alt+F4 closes the window as its frame does: the digest stops first.
  if (message.message == WM_SYSKEYDOWN && message.wParam == VK_F4 && control) {
    events.CloseRequested(control->window);
    return true;
  }
  // Where no control has the focus, Windows sends keys to the active
  // window as system keys: Esc cancels all the same.
  const bool alt = (message.lParam & (1 << 29)) != 0;
  if (message.message == WM_KEYDOWN || (message.message == WM_SYSKEYDOWN && !alt && message.wParam == VK_ESCAPE)) {
    if (const auto key = KeyOf(message.wParam)) events.KeyPressed(control.value_or(ControlRef{0, -1}), *key);
  }
  if (message.message == WM_LBUTTONUP && control && control->index >= 0) events.Clicked(*control);
  return true;
}

void ReportClick(const MSG& message, ControlRef control, AdapterEvents& events) {
  if (message.message != WM_LBUTTONUP || control.index < 0) return;
  wchar_t name[16] = L"";
  GetClassNameW(message.hwnd, name, 16);
  if (lstrcmpiW(name, L"Button") != 0) events.Clicked(control);
}

bool CoreKey(const MSG& message, ControlRef control, AdapterEvents& events) {
  if (message.message != WM_KEYDOWN || WithModifier()) return false;
  const auto key = KeyOf(message.wParam);
  return key && events.KeyPressed(control, *key);
}

}  // namespace corvane::win32
