#include "runtime/win32/window.h"

#include <shellapi.h>

#include <filesystem>
#include <utility>

namespace corvane::win32 {

namespace {

// Runs the window's posted tasks (Post).
constexpr UINT kRunTask = WM_APP + 1;

// The core's items in the system menu: commands below the system's own
// (0xF000 on), 16 apart, as WM_SYSCOMMAND keeps the low four bits.
constexpr UINT kFirstMenuItem = 0x1000;
constexpr UINT MenuItemId(std::size_t item) { return kFirstMenuItem + 16 * static_cast<UINT>(item); }

// The screen reader's news kept for a look from outside: Wine has no UI
// Automation notification to listen to.
constexpr std::size_t kAnnouncedKept = 16;

}  // namespace

// Its handle, if still there, goes without its object: no message reaches
// the object once its destruction has begun.
Window::~Window() {
  if (!hwnd_) return;
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

Window* Window::Of(HWND hwnd) {
  if (!hwnd) return nullptr;
  for (const UINT how : {GA_ROOT, GA_ROOTOWNER}) {
    HWND root = GetAncestor(hwnd, how);
    if (root && GetClassLongPtrW(root, GCLP_WNDPROC) == reinterpret_cast<ULONG_PTR>(&Procedure))
      return reinterpret_cast<Window*>(GetWindowLongPtrW(root, GWLP_USERDATA));
  }
  return nullptr;
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* created = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    created->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!window) return DefWindowProcW(hwnd, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    // The last message: the controls are gone, and so may the object be.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    window->hwnd_ = nullptr;
    window->host_.Destroyed(window->id_);
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }
  return window->Handle(message, wparam, lparam);
}

// The object may be gone once the core has been told of a click or a close,
// or a task has run: nothing of it is touched afterwards.
LRESULT Window::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  if (const std::optional<LRESULT> own = Own(message, wparam, lparam)) return *own;
  switch (message) {
    case WM_COMMAND: {
      const std::optional<int> index = IndexOf(reinterpret_cast<HWND>(lparam));
      const bool control = index && *index >= 0 && lparam;
      if (HIWORD(wparam) == EN_CHANGE) {
        if (control) host_.events().Edited({id_, *index});
        return 0;
      }
      if (HIWORD(wparam) == BN_CLICKED) {
        if (control) host_.events().Clicked({id_, *index});
        return 0;
      }
      break;
    }
    case WM_CLOSE:
      host_.events().CloseRequested(id_);
      return 0;
    case WM_SYSCOMMAND: {
      const UINT command = static_cast<UINT>(wparam & 0xFFF0);
      if (command < kFirstMenuItem || command >= MenuItemId(menu_items_)) break;
      host_.events().WindowMenuChosen(id_, (command - kFirstMenuItem) / 16);
      return 0;
    }
    case WM_ACTIVATE: {
      // The focus leaves with the window and comes back where it was, as in
      // a dialog; the system would leave it on the window itself.
      if (LOWORD(wparam) == WA_INACTIVE) {
        Deactivated();
        const std::optional<int> index = IndexOf(GetFocus());
        if (index && *index >= 0) focus_ = GetFocus();
      } else if (focus_ && IsWindow(focus_)) {
        ::SetFocus(focus_);
        return 0;
      }
      break;
    }
    case kRunTask: {
      if (tasks_.empty()) return 0;
      const std::function<void()> task = std::move(tasks_.front());
      tasks_.pop_front();
      task();
      return 0;
    }
    case WM_DROPFILES:
      Drop(reinterpret_cast<HDROP>(wparam));
      return 0;
    case WM_DESTROY:
      destroying_ = true;
      return 0;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

void Window::Drop(HDROP drop) {
  std::vector<std::filesystem::path> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
    paths.emplace_back(std::move(path));
  }
  DragFinish(drop);
  host_.events().Dropped(id_, paths);
}

// While another window is active, the control that will have the focus back.
std::optional<int> Window::Focused() const {
  HWND focus = GetActiveWindow() == hwnd_ ? GetFocus() : focus_;
  const std::optional<int> index = focus ? IndexOf(focus) : std::nullopt;
  return index && *index >= 0 ? index : std::nullopt;
}

void Window::SetFocus(HWND control) {
  focus_ = control;
  if (GetActiveWindow() == hwnd_) ::SetFocus(control);
}

void Window::Post(std::function<void()> task) {
  tasks_.push_back(std::move(task));
  PostMessageW(hwnd_, kRunTask, 0, 0);
}

void Window::SetMenu(const std::vector<WindowMenuItem>& items) {
  HMENU menu = GetSystemMenu(hwnd_, FALSE);
  for (std::size_t i = 0; i < menu_items_; ++i) DeleteMenu(menu, MenuItemId(i), MF_BYCOMMAND);
  if (menu_items_ == 0 && !items.empty()) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The access key after the words, as Chinese Windows writes it: 关闭(&C).
    std::wstring label(items[i].label.begin(), items[i].label.end());
    if (items[i].access_key) label += std::wstring(L"(&") + static_cast<wchar_t>(items[i].access_key) + L")";
    AppendMenuW(menu, MF_STRING | (items[i].checked ? MF_CHECKED : MF_UNCHECKED), MenuItemId(i), label.c_str());
  }
  menu_items_ = items.size();
}

// Said by the control it is news of, as its live region.
void Window::Announce(HWND control, std::u16string_view text) {
  host_.accessibility().Announce(control, std::wstring(text.begin(), text.end()));
  if (announced_.size() == kAnnouncedKept) announced_.pop_front();
  announced_.emplace_back(text);
}

}  // namespace corvane::win32
