// The window scenarios on the Win32 binding: real controls under Wine,
// driven with the messages a mouse and a keyboard send.

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <map>

#include "app/main_window_form.h"
#include "runtime/core/look.h"
#include "runtime/win32/edit_decoration.h"
#include "runtime/win32/win32_adapter.h"
#include "tests/scenarios/window_driver.h"
#include "tests/win32/win32_list_driver.h"

namespace corvane::testing {
namespace {

// Opens the clipboard under `owner` (null gives it no owner window here), empties it and hands
// over a movable block of CF_UNICODETEXT. The block is one char16_t longer than the text and
// zero-filled, so copying text.size() units leaves a terminating zero: "ab" takes 3 units, 6
// bytes, the last two zero.
void PutOnClipboard(HWND owner, std::u16string_view text) {
  // ASSERT_TRUE returns from this void function when it fails, so nothing is written if the
  // clipboard cannot be opened.
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  std::memcpy(GlobalLock(memory), text.data(), text.size() * sizeof(char16_t));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

// Shift down in the thread's key state while it lives, as the keyboard
// holds it.
class ShiftHeld {
 public:
  // The whole 256-byte state is saved first so the destructor can restore it exactly. Only then
  // are VK_SHIFT and VK_LSHIFT given the high bit 0x80, which GetKeyState reads as pressed. With
  // `held` false nothing is read or written and keys_ stays zeroed.
  explicit ShiftHeld(bool held) : held_(held) {
    if (!held_) return;
    GetKeyboardState(keys_);
    BYTE down[256];
    std::memcpy(down, keys_, sizeof down);
    down[VK_SHIFT] = down[VK_LSHIFT] = 0x80;
    SetKeyboardState(down);
  }
  // Restores the state only when the constructor changed it.
  ~ShiftHeld() {
    if (held_) SetKeyboardState(keys_);
  }

 private:
  bool held_;
  BYTE keys_[256] = {};
};

// Each action here sends or posts the messages a user's input would produce, then lets the adapter
// run its queue when the messages were posted. The queries read state back from the controls,
// found through the adapter by form name with Ref and Hwnd.
class Win32WindowDriver final : public WindowDriver {
 public:
  explicit Win32WindowDriver(void (*prepare)(WindowDriver&)) {
    // Emptied first so that a paste in this scenario sees only what this scenario puts on the
    // clipboard.
    if (OpenClipboard(nullptr)) {  // nothing left from another scenario
      EmptyClipboard();
      CloseClipboard();
    }
    Start(adapter_, prepare);
    // Both edit boxes are subclassed with Watch, passing this driver as reference data, so shown_
    // collects each WM_SETTEXT they get. Start has to come first, because Hwnd needs the controls
    // to exist.
    for (const char* edit : {"编辑框1", "编辑框2"}) SetWindowSubclass(Hwnd(edit), &Watch, 0, reinterpret_cast<DWORD_PTR>(this));
  }
  ~Win32WindowDriver() override {
    // The window goes now, and with it the quit message it leaves, so that
    // the next scenario starts with an empty queue.
    if (HWND window = adapter_.Window(kMainWindow.window)) DestroyWindow(window);
    // Removes every message still queued for the thread without dispatching it.
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
    }
    // Restores the metrics saved by the first UseSystemFont, so a changed message font does not
    // outlast the scenario.
    if (metrics_) SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof *metrics_, &*metrics_, 0);
    // Dropped before Stop, since the list driver was made with a reference to adapter_.
    list_.reset();
    Stop();
  }

  // The button takes the press and the release from the queue, as from
  // the mouse, and the binding sees them on their way.
  void Click(std::string_view control) override {
    // The messages are posted rather than sent, at client point (5,5) inside the button.
    // RunPendingEvents then dispatches them through the queue.
    HWND hwnd = Hwnd(control);
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    adapter_.RunPendingEvents();
  }
  // BM_CLICK is handled before SendMessageW returns and posts no mouse messages, so no queue run
  // follows.
  void Invoke(std::string_view control) override { SendMessageW(Hwnd(control), BM_CLICK, 0, 0); }
  // Shift+F1 with Shift held as the keyboard holds it: in the thread's key
  // state, where the window reads it when the F1 comes.
  void PressKey(std::string_view control, Key key) override {
    // The control is focused first so that the key messages reach a control that holds the focus.
    HWND hwnd = Hwnd(control);
    SetFocus(hwnd);
    // Held only for Key::Help, which is sent as Shift+F1.
    const ShiftHeld shift(key == Key::Help);
    // lParam 1 is a repeat count of one. The key-up's 0xC0000001 also sets bit 30 (previously
    // down) and bit 31 (being released), as a real release does. The ShiftHeld lives to the end of
    // the function, so Shift is still down during RunPendingEvents, when the posted keys are
    // handled.
    PostMessageW(hwnd, WM_KEYDOWN, VirtualKey(key), 1);
    PostMessageW(hwnd, WM_KEYUP, VirtualKey(key), 0xC0000001);
    adapter_.RunPendingEvents();
  }
  void Type(std::string_view control, std::u16string_view text) override {
    // Sent directly, one UTF-16 unit per WM_CHAR, so a surrogate pair arrives as two messages.
    for (char16_t unit : text) SendMessageW(Hwnd(control), WM_CHAR, unit, 1);
  }
  // As the keyboard sends them: to the focus, through the queue.
  void PressKeyAtFocus(Key key) override {
    HWND focus = GetFocus();
    // EXPECT_NE only records the failure, so the keys are still posted.
    EXPECT_NE(focus, nullptr) << "no control has the focus";
    const ShiftHeld shift(key == Key::Help);
    PostMessageW(focus, WM_KEYDOWN, VirtualKey(key), 1);
    PostMessageW(focus, WM_KEYUP, VirtualKey(key), 0xC0000001);
    adapter_.RunPendingEvents();
  }
  void TypeAtFocus(std::u16string_view text) override {
    HWND focus = GetFocus();
    EXPECT_NE(focus, nullptr) << "no control has the focus";
    // Posted rather than sent, unlike Type, so the characters pass through the queue and are
    // handled in RunPendingEvents.
    for (char16_t unit : text) PostMessageW(focus, WM_CHAR, unit, 1);
    adapter_.RunPendingEvents();
  }
  // NameOf gives "" when nothing has the focus or the focus is not a form control.
  std::string Focused() const override { return NameOf(GetFocus()); }
  // The dialog's owner gets the focus back on itself when it closes.
  void DialogTakesFocus() override { SetFocus(adapter_.Window(kMainWindow.window)); }
  // Ctrl+V as the edit control takes it from the keyboard.
  void Paste(std::string_view control, std::u16string_view clipboard) override {
    // 0x16 is the character the keyboard produces for Ctrl+V. The clipboard belongs to the main
    // window while the text is put there.
    PutOnClipboard(adapter_.Window(kMainWindow.window), clipboard);
    SetFocus(Hwnd(control));
    SendMessageW(Hwnd(control), WM_CHAR, 0x16, 1);
  }
  // Pastes whatever is already on the clipboard, such as text from
  // PutOnClipboardFromAnotherProgram or an earlier CopyFrom.
  void PasteClipboard(std::string_view control) override {
    SetFocus(Hwnd(control));
    SendMessageW(Hwnd(control), WM_CHAR, 0x16, 1);
  }
  // EM_SETSEL 0, -1 selects the whole text, and a backspace character then deletes the selection,
  // as typing would. No WM_SETTEXT is sent, so Watch records nothing for this.
  void ClearByUser(std::string_view control) override {
    SetFocus(Hwnd(control));
    SendMessageW(Hwnd(control), EM_SETSEL, 0, -1);
    SendMessageW(Hwnd(control), WM_CHAR, VK_BACK, 1);
  }
  // A drop as Explorer makes it: a DROPFILES block of wide paths.
  bool DeliverDrop(const std::vector<std::u16string>& paths) override {
    // Each path is followed by a zero, and one more zero ends the list. {u"a", u"bc"} becomes
    // "a\0bc\0\0": 6 units, 12 bytes after the DROPFILES header.
    std::u16string list;
    for (const std::u16string& path : paths) list += path + u'\0';
    list += u'\0';
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + list.size() * sizeof(char16_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // pFiles is the list's offset from the start of the block, and fWide marks the paths as
    // UTF-16.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), list.size() * sizeof(char16_t));
    GlobalUnlock(memory);
    // True when the window returns 0, the result a window gives once it has processed
    // WM_DROPFILES.
    return SendMessageW(adapter_.Window(kMainWindow.window), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0) == 0;
  }
  void RunPendingEvents() override { adapter_.RunPendingEvents(); }
  // A clipboard that no window of this program owns.
  void PutOnClipboardFromAnotherProgram(std::u16string_view text) override { PutOnClipboard(nullptr, text); }
  // Selects the whole text first, so WM_COPY copies all of it.
  void CopyFrom(std::string_view control) override {
    SendMessageW(Hwnd(control), EM_SETSEL, 0, -1);
    SendMessageW(Hwnd(control), WM_COPY, 0, 0);
  }
  void CloseFromFrame() override {
    // SC_CLOSE through WM_SYSCOMMAND is what the frame's close button sends. It is posted and then
    // dispatched.
    PostMessageW(adapter_.Window(kMainWindow.window), WM_SYSCOMMAND, SC_CLOSE, 0);
    adapter_.RunPendingEvents();
  }
  void Meanwhile(std::chrono::milliseconds after, std::function<void()> what) override {
    // A timer without a window takes a plain function pointer, and a capturing lambda cannot
    // convert to one. The callback therefore reaches the driver through the static current_. Only
    // one action is kept: a second call before the first fires replaces pending_, and both timers
    // then run the newer action. KillTimer makes each timer fire once. It fires only while a
    // message loop dispatches the thread's WM_TIMER.
    pending_ = std::move(what);
    current_ = this;
    SetTimer(nullptr, 0, static_cast<UINT>(after.count()), [](HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      current_->pending_();
    });
  }

  std::u16string Text(std::string_view control) const override { return adapter_.Text(Ref(control)); }
  // Only BST_CHECKED counts, so an indeterminate box reads false.
  bool Checked(std::string_view control) const override {
    return SendMessageW(Hwnd(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  bool Enabled(std::string_view control) const override { return IsWindowEnabled(Hwnd(control)); }
  // The colour the window gives the control to paint its text in.
  std::uint32_t TextColour(std::string_view control) const override {
    // The main window is asked as an edit box asks before painting: WM_CTLCOLOREDIT goes to it
    // with a memory DC, and the text colour its handler sets on that DC is read back. The system's
    // window-text colour is reported as 0 and any other as its COLORREF.
    HDC dc = CreateCompatibleDC(nullptr);
    SendMessageW(adapter_.Window(kMainWindow.window), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(Hwnd(control)));
    const COLORREF colour = GetTextColor(dc);
    DeleteDC(dc);
    return colour == GetSysColor(COLOR_WINDOWTEXT) ? 0 : static_cast<std::uint32_t>(colour);
  }
  Mark MarkOf(std::string_view control) const override { return adapter_.MarkOf(Ref(control)); }
  bool Warned(std::string_view control) const override { return adapter_.WarningOf(Ref(control)); }
  // The mouse rests on the sign's middle; the tooltip that shows is its own.
  std::u16string SignWords(std::string_view control, bool warning) override {
    HWND box = Hwnd(control), tip = adapter_.Tooltip(kMainWindow.window);
    // The sign's rectangle comes from the same win32 helpers the binding uses, sized from the
    // box's font.
    const int side = win32::SignSide(box, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
    const RECT sign = warning ? win32::WarningBox(box, side) : win32::MarkBox(box, side);
    // `at` is in the box's client coordinates for WM_MOUSEMOVE, and `screen` is the same point in
    // screen coordinates for SetCursorPos.
    POINT at{(sign.left + sign.right) / 2, (sign.top + sign.bottom) / 2}, screen = at;
    ClientToScreen(box, &screen);
    // Any tip already shown is popped and the initial delay cut to 1 ms, so the tip that appears
    // belongs to this hover. The loop then waits at most 200 rounds of 10 ms, about two seconds.
    SendMessageW(tip, TTM_POP, 0, 0);
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 1);
    SetCursorPos(screen.x, screen.y);
    PostMessageW(box, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    for (int i = 0; i < 200 && !IsWindowVisible(tip); ++i) {
      adapter_.RunPendingEvents();
      Sleep(10);
    }
    // TTM_GETCURRENTTOOLW writes the text into this 1024-unit buffer through lpszText. It is cut
    // at the first zero below.
    std::wstring text(1024, L'\0');
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.lpszText = text.data();
    const bool shown =
        IsWindowVisible(tip) && SendMessageW(tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tip, TTM_POP, 0, 0);
    // The box's own tool shows where no sign has one.
    if (!shown || tool.hwnd != box || (tool.uFlags & TTF_IDISHWND)) return {};
    text.resize(wcslen(text.c_str()));
    return std::u16string(text.begin(), text.end());
  }
  // The words whole, as the box's accessible description holds them; the
  // tooltip control holds them in lines of a readable width.
  std::u16string Tooltip(std::string_view control) const override {
    // The tool is named by the main window together with the control's HWND as uId, the form used
    // for tools identified by a window. The wParam passes the buffer size in characters. The check
    // compares the tooltip's text with look::Wrapped of the description, and the unwrapped
    // description is returned.
    std::wstring text(8192, L'\0');
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = adapter_.Window(kMainWindow.window);
    tool.uId = reinterpret_cast<UINT_PTR>(Hwnd(control));
    tool.lpszText = text.data();
    SendMessageW(adapter_.Tooltip(kMainWindow.window), TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    text.resize(wcslen(text.c_str()));
    const std::u16string words = adapter_.DescriptionOf(Ref(control));
    EXPECT_EQ(std::u16string(text.begin(), text.end()), look::Wrapped(words));
    return words;
  }
  std::u16string Hint(std::string_view control) const override {
    const std::wstring hint = adapter_.HintOf(Ref(control));
    // wchar_t is 16 bits on Windows, so each unit carries over unchanged.
    return std::u16string(hint.begin(), hint.end());
  }
  std::u16string HelpShown() const override { return adapter_.HelpShown(kMainWindow.window); }
  // Where the tooltip shows when the mouse rests on the box.
  Rect ShownTooltip(std::string_view control) override {
    HWND tip = adapter_.Tooltip(kMainWindow.window), box = Hwnd(control);
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 1);
    RECT area;
    GetWindowRect(box, &area);
    // Hovers 10 pixels in from the box's left edge at its vertical middle, then waits for the tip
    // as SignWords does.
    SetCursorPos(area.left + 10, (area.top + area.bottom) / 2);
    PostMessageW(box, WM_MOUSEMOVE, 0, MAKELPARAM(10, (area.bottom - area.top) / 2));
    for (int i = 0; i < 200 && !IsWindowVisible(tip); ++i) {
      adapter_.RunPendingEvents();
      Sleep(10);
    }
    EXPECT_TRUE(IsWindowVisible(tip)) << "the tooltip showed";
    RECT shown;
    GetWindowRect(tip, &shown);
    SendMessageW(tip, TTM_POP, 0, 0);
    // A screen RECT becomes x, y, width, height: {100,200,300,240} gives {100,200,200,40}.
    return {shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top};
  }
  Rect Screen() const override {
    MONITORINFO monitor{sizeof monitor};
    GetMonitorInfoW(MonitorFromWindow(adapter_.Window(kMainWindow.window), MONITOR_DEFAULTTONEAREST), &monitor);
    // The work area of the monitor nearest the main window, which leaves out the taskbar.
    const RECT& r = monitor.rcWork;
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
  }
  int FontPixels(std::string_view control) const override {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Hwnd(control), WM_GETFONT, 0, 0)), sizeof font, &font);
    // A negative lfHeight gives the character height and a positive one the cell height. Either
    // way the magnitude is returned.
    return std::abs(font.lfHeight);
  }
  int AverageCharacterWidth(std::string_view control) const override {
    HDC dc = GetDC(Hwnd(control));
    // The control's font is selected into its DC for measuring, and the old object is put back
    // before the DC is released.
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(Hwnd(control), WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(Hwnd(control), dc);
    return metrics.tmAveCharWidth;
  }
  int MarkSide(std::string_view control) const override { return adapter_.MarkSide(Ref(control)); }
  // The message font, for this session of the system only, and back after.
  void UseSystemFont(int points) override {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    // Only the first call saves the system's own metrics, so later calls cannot overwrite what the
    // destructor restores.
    if (!metrics_) metrics_ = metrics;
    HDC screen = GetDC(nullptr);
    // Points become pixels at the screen's vertical DPI. 12 points at 96 DPI gives -MulDiv(12, 96,
    // 72) = -16, and the negative value asks for character height.
    metrics.lfMessageFont.lfHeight = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    // With flags 0 the change is neither saved to the user profile nor broadcast.
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  }
  std::vector<std::u16string> Announced() const override {
    const auto& announced = adapter_.Announced(kMainWindow.window);
    return {announced.begin(), announced.end()};
  }
  std::vector<std::u16string> TextsShown(std::string_view control) const override {
    const auto it = shown_.find(Hwnd(control));
    // Empty for a control that never had text set, including any control that is not watched.
    return it == shown_.end() ? std::vector<std::u16string>() : it->second;
  }
  bool WindowOpen() const override {
    HWND window = adapter_.Window(kMainWindow.window);
    // False once the adapter no longer has the window or the window is hidden.
    return window && IsWindowVisible(window);
  }
  std::vector<std::u16string> DevicePaths() const override { return {u"NUL", u"CON", u"COM1"}; }
  // One driver for each list window, while it is open.
  ListDriver* List() override {
    const win32::Win32ListWindow* window = adapter_.LatestList();
    if (!window || !IsWindowVisible(window->hwnd())) return nullptr;
    // A new driver is made when there is none or the newest list window's id differs. While the
    // same window stays open, the same driver is reused. list_id_ is assigned inside the call.
    if (!list_ || list_id_ != window->id()) list_ = MakeWin32ListDriver(adapter_, list_id_ = window->id());
    return list_.get();
  }
  std::optional<Rect> Geometry(std::string_view control) const override {
    HWND window = adapter_.Window(kMainWindow.window);
    RECT r;
    // "MainWindow" means the client area, placed at the origin.
    if (control == "MainWindow") {
      GetClientRect(window, &r);
      return Rect{0, 0, r.right, r.bottom};
    }
    HWND hwnd = adapter_.Control(Ref(control));
    if (!hwnd) return std::nullopt;
    EXPECT_EQ(GetParent(hwnd), window) << "every control sits on the window";
    GetWindowRect(hwnd, &r);
    // MapWindowPoints with a count of 2 converts the RECT's two corners from screen to the main
    // window's client coordinates.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
  }
  std::u16string Caption(std::string_view control) const override {
    HWND hwnd = control == "MainWindow" ? adapter_.Window(kMainWindow.window) : Hwnd(control);
    // One extra unit holds the terminating zero. The resize then keeps only the characters
    // actually copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return std::u16string(text.begin(), text.end());
  }
  bool Visible(std::string_view control) const override { return IsWindowVisible(Hwnd(control)); }
  bool TabStop(std::string_view control) const override { return GetWindowLongW(Hwnd(control), GWL_STYLE) & WS_TABSTOP; }
  // Where the dialog manager's Tab goes.
  std::string NextTabStop(std::string_view control) const override {
    // FALSE asks for the next tab stop, not the previous one, in the dialog manager's order, which
    // wraps at the end.
    return NameOf(GetNextDlgTabItem(adapter_.Window(kMainWindow.window), Hwnd(control), FALSE));
  }
  bool Resizable() const override {
    // Either a sizing frame or a maximise box counts as resizable.
    return GetWindowLongW(adapter_.Window(kMainWindow.window), GWL_STYLE) & (WS_THICKFRAME | WS_MAXIMIZEBOX);
  }

 private:
  // Pairs the main window's id with the name's index in the form.
  ControlRef Ref(std::string_view control) const { return {kMainWindow.window, kMainWindowForm.IndexOf(control)}; }
  std::string NameOf(HWND hwnd) const {
    for (const FormEntry& entry : kMainWindowForm.controls())
      if (hwnd && hwnd == adapter_.Control(Ref(entry.name))) return entry.name;
    return "";
  }
  HWND Hwnd(std::string_view control) const {
    HWND hwnd = adapter_.Control(Ref(control));
    // A non-fatal check: the scenario carries on with a null handle and reports the name.
    EXPECT_NE(hwnd, nullptr) << control;
    return hwnd;
  }

  // Every text set into a watched edit box, as it is set.
  static LRESULT CALLBACK Watch(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR self) {
    // The text is recorded and the message passed on unchanged, so the control behaves as it would
    // without the watch.
    if (message == WM_SETTEXT && lparam) {
      const auto* text = reinterpret_cast<const wchar_t*>(lparam);
      reinterpret_cast<Win32WindowDriver*>(self)->shown_[hwnd].emplace_back(text, text + wcslen(text));
    }
    return DefSubclassProc(hwnd, message, wparam, lparam);
  }

  // Keyed by edit box, each list in the order the texts were set.
  std::map<HWND, std::vector<std::u16string>> shown_;
  std::optional<NONCLIENTMETRICSW> metrics_;  // the system's, while another font is used
  // The driver whose pending_ the Meanwhile timer runs.
  static inline Win32WindowDriver* current_ = nullptr;
  std::function<void()> pending_;
  win32::Win32Adapter adapter_;
  std::unique_ptr<ListDriver> list_;
  // The id of the list window that list_ drives.
  std::uint32_t list_id_ = 0;
};

}  // namespace

std::unique_ptr<WindowDriver> MakeWindowDriver(void (*prepare)(WindowDriver&)) {
  return std::make_unique<Win32WindowDriver>(prepare);
}

}  // namespace corvane::testing
