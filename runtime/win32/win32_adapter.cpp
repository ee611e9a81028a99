#include "runtime/win32/win32_adapter.h"

#include <commctrl.h>

#include <chrono>

#include "runtime/win32/clipboard.h"
#include "runtime/win32/file_dialog.h"
#include "runtime/win32/input_filter.h"
#include "runtime/win32/scaling.h"

namespace corvane::win32 {

namespace {

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

std::u16string TextOf(HWND control) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return std::u16string(text.begin(), text.end());
}

// An expected digest is not worth a frozen window: a clipboard whose owner
// does not render it in this time counts as empty.
constexpr auto kClipboardWait = std::chrono::milliseconds(250);

// A list window's id, apart from every form's.
constexpr std::uint32_t kFirstListId = 0xC0000000;

}  // namespace

Win32Adapter::Win32Adapter() {
  DeclareDpiAwareness();
  if (!visual_styles_.active()) {  // common controls 5 still have tooltips
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
  }
}

Win32Adapter::~Win32Adapter() {
  // Each window leaves windows_ as it is destroyed, so walk a copy. A list
  // window the core still holds loses its handle here, and touches nothing
  // of the binding after. No quit is posted: nobody is left to read it, and
  // it would end the next loop of the thread before it began.
  ending_ = true;
  std::vector<HWND> open;
  for (const auto& [id, window] : windows_) open.push_back(window->hwnd());
  for (const auto& [id, window] : lists_) open.push_back(window->hwnd());
  for (HWND hwnd : open) DestroyWindow(hwnd);
  windows_.clear();
  for (auto& [colour, brush] : brushes_) DeleteObject(brush);
}

// ---- The windows

// In the map before its window is made: what the core asks while the
// controls are created finds those already there.
void Win32Adapter::BuildWindow(const Form& form, const std::vector<int>& reading_order) {
  WindowHost& host = *this;
  auto window = std::make_unique<FormWindow>(form, host);
  FormWindow& built = *window;
  windows_[form.window_id] = std::move(window);
  built.Create(reading_order);
}

std::unique_ptr<ListWindow> Win32Adapter::OpenListWindow(const ListWindowLook& look, ListWindowEvents& events) {
  const std::uint32_t id = kFirstListId + next_list_++;
  WindowHost& host = *this;
  auto window = std::make_unique<Win32ListWindow>(id, host, look, events);
  lists_[id] = window.get();
  window->Create();
  if (!window->open()) lists_.erase(id);
  return window;
}

Win32ListWindow* Win32Adapter::LatestList() const {
  return lists_.empty() || !lists_.rbegin()->second->open() ? nullptr : lists_.rbegin()->second;
}

// The loop ends with the last window of either kind.
void Win32Adapter::Destroyed(std::uint32_t window) {
  windows_.erase(window);
  lists_.erase(window);
  if (windows_.empty() && lists_.empty() && !ending_) PostQuitMessage(0);
}

HBRUSH Win32Adapter::Brush(std::uint32_t colour) {
  HBRUSH& brush = brushes_[colour];
  if (!brush) brush = CreateSolidBrush(static_cast<COLORREF>(colour));
  return brush;
}

win32::Window* Win32Adapter::Find(std::uint32_t window) const {
  const auto it = windows_.find(window);
  return it != windows_.end() && it->second && it->second->open() ? it->second.get() : nullptr;
}

FormWindow* Win32Adapter::FindForm(std::uint32_t window) const { return dynamic_cast<FormWindow*>(Find(window)); }

HWND Win32Adapter::Window(std::uint32_t window) const {
  const win32::Window* found = Find(window);
  return found ? found->hwnd() : nullptr;
}

HWND Win32Adapter::Control(ControlRef control) const {
  const win32::Window* found = Find(control.window);
  return found ? found->Control(control.index) : nullptr;
}

void Win32Adapter::CloseWindow(std::uint32_t window) {
  if (HWND hwnd = Window(window)) DestroyWindow(hwnd);
}

bool Win32Adapter::IsOpen(std::uint32_t window) const { return Find(window) != nullptr; }

// ---- The controls

std::u16string Win32Adapter::Text(ControlRef control) const {
  HWND hwnd = Control(control);
  return hwnd ? TextOf(hwnd) : std::u16string();
}

void Win32Adapter::SetText(ControlRef control, std::u16string_view text) {
  if (HWND hwnd = Control(control)) SetWindowTextW(hwnd, Wide(text).c_str());
}

bool Win32Adapter::Enabled(ControlRef control) const {
  HWND hwnd = Control(control);
  return hwnd && IsWindowEnabled(hwnd);
}

void Win32Adapter::SetEnabled(ControlRef control, bool enabled) {
  if (HWND hwnd = Control(control)) EnableWindow(hwnd, enabled);
}

bool Win32Adapter::Checked(ControlRef control) const {
  HWND hwnd = Control(control);
  return hwnd && SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32Adapter::SetChecked(ControlRef control, bool checked) {
  if (HWND hwnd = Control(control)) SendMessageW(hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::optional<ControlRef> Win32Adapter::Focused(std::uint32_t window) const {
  const win32::Window* found = Find(window);
  const std::optional<int> index = found ? found->Focused() : std::nullopt;
  return index ? std::optional(ControlRef{window, *index}) : std::nullopt;
}

void Win32Adapter::SetFocus(ControlRef control) {
  if (HWND hwnd = Control(control)) Find(control.window)->SetFocus(hwnd);
}

void Win32Adapter::SetTextColour(ControlRef control, std::optional<std::uint32_t> colour) {
  if (FormWindow* window = FindForm(control.window)) window->SetTextColour(control.index, colour);
}

void Win32Adapter::Decorate(ControlRef control, const Decoration& decoration) {
  if (FormWindow* window = FindForm(control.window)) window->Decorate(control.index, decoration);
}

void Win32Adapter::SetHint(ControlRef control, std::u16string_view hint, std::optional<std::uint32_t> colour) {
  if (FormWindow* window = FindForm(control.window)) window->SetHint(control.index, hint, colour);
}

void Win32Adapter::SetAccessibleName(ControlRef control, std::u16string_view name) {
  if (HWND hwnd = Control(control)) accessibility_.SetName(hwnd, Wide(name));
}

void Win32Adapter::Announce(ControlRef control, std::u16string_view text) {
  if (HWND hwnd = Control(control)) Find(control.window)->Announce(hwnd, text);
}

void Win32Adapter::ShowHelp(ControlRef control, std::u16string_view text) {
  if (FormWindow* window = FindForm(control.window)) window->ShowHelp(control.index, text);
}

// A clipboard that a window of this program owns holds nothing it expects.
std::optional<std::u16string> Win32Adapter::ForeignClipboardText() const {
  if (OwnClipboard()) return std::nullopt;
  return ClipboardTextWithin(kClipboardWait);
}

std::optional<std::u16string> Win32Adapter::AskForFile(std::uint32_t window, const FileQuestion& question) {
  const std::optional<std::wstring> chosen = AskForFileToOpen(Window(window), question);
  if (!chosen) return std::nullopt;
  return std::u16string(chosen->begin(), chosen->end());
}

void Win32Adapter::SetWindowMenu(std::uint32_t window, const std::vector<WindowMenuItem>& items) {
  if (win32::Window* found = Find(window)) found->SetMenu(items);
}

// ---- A look from outside

Mark Win32Adapter::MarkOf(ControlRef control) const {
  const FormWindow* window = FindForm(control.window);
  return window ? window->DecorationOf(control.index).mark : Mark::None;
}

int Win32Adapter::MarkSide(ControlRef control) const {
  const FormWindow* window = FindForm(control.window);
  return window ? window->MarkSide(control.index) : 0;
}

bool Win32Adapter::WarningOf(ControlRef control) const {
  const FormWindow* window = FindForm(control.window);
  return window && window->DecorationOf(control.index).warning;
}

std::u16string Win32Adapter::DescriptionOf(ControlRef control) const {
  const FormWindow* window = FindForm(control.window);
  return window ? window->DecorationOf(control.index).description : std::u16string();
}

std::wstring Win32Adapter::HintOf(ControlRef control) const {
  const FormWindow* window = FindForm(control.window);
  return window ? window->HintOf(control.index) : std::wstring();
}

HWND Win32Adapter::Tooltip(std::uint32_t window) const {
  const FormWindow* found = FindForm(window);
  return found ? found->tooltip() : nullptr;
}

std::u16string Win32Adapter::HelpShown(std::uint32_t window) const {
  const FormWindow* found = FindForm(window);
  return found ? found->HelpShown() : std::u16string();
}

const std::deque<std::u16string>& Win32Adapter::Announced(std::uint32_t window) const {
  static const std::deque<std::u16string> none;
  const win32::Window* found = Find(window);
  return found ? found->announced() : none;
}

UINT Win32Adapter::DpiOf(std::uint32_t window) const {
  const FormWindow* found = FindForm(window);
  return found ? found->dpi() : 96;
}

// ---- The messages

std::optional<ControlRef> Win32Adapter::RefOf(win32::Window* window, HWND hwnd) const {
  const std::optional<int> index = window ? window->IndexOf(hwnd) : std::nullopt;
  return index ? std::optional(ControlRef{window->id(), *index}) : std::nullopt;
}

// The window a message belongs to looks at it first (its help popup closes
// on a key or a click); then the core's rules.
bool Win32Adapter::Intercept(const MSG& message) {
  win32::Window* window = win32::Window::Of(message.hwnd);
  if (window && window->Intercept(message)) return true;
  // A list window's input is its own: it answers while the form's is blocked.
  if (window && !dynamic_cast<FormWindow*>(window)) return false;
  const std::optional<ControlRef> control = RefOf(window, message.hwnd);
  if (blocked_) return BlockedInput(message, control, *events_);
  if (!control) return false;
  ReportClick(message, *control, *events_);
  return CoreKey(message, *control, *events_);
}

void Win32Adapter::Dispatch(MSG& message) {
  if (Intercept(message)) return;
  // The dialog manager gives Tab and the arrow keys their meaning.
  HWND root = GetAncestor(message.hwnd, GA_ROOT);
  if (root && RefOf(win32::Window::Of(root), root) && IsDialogMessageW(root, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void Win32Adapter::Post(std::uint32_t window, std::function<void()> task) {
  if (win32::Window* found = Find(window)) found->Post(std::move(task));
}

void Win32Adapter::RunPendingEvents() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));  // for the message loop, later
      return;
    }
    Dispatch(message);
  }
}

void Win32Adapter::RunLoop() {
  if (windows_.empty() && lists_.empty()) return;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(message);
}

void Win32Adapter::Exit(int status) { ExitProcess(static_cast<UINT>(status)); }

}  // namespace corvane::win32
