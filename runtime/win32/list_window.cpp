#include "runtime/win32/list_window.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "runtime/core/adapter.h"
#include "runtime/core/look.h"
#include "runtime/win32/clipboard.h"
#include "runtime/win32/file_dialog.h"
#include "runtime/win32/input_filter.h"
#include "runtime/win32/scaling.h"
#include "runtime/win32/system_function.h"
#include "runtime/win32/window_builder.h"

namespace corvane::win32 {

namespace {

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

// A caption as it shows: "&&" an ampersand, a lone "&" the mark of the access key.
std::wstring AsShown(std::u16string_view caption) {
  std::wstring shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && ++i == caption.size()) break;
    shown += caption[i];
  }
  return shown;
}

// A resizable frame with the system's own buttons; the controls are not
// drawn over when it repaints.
constexpr DWORD kListFrame = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr UINT_PTR kTickTimer = 1;
// The id WM_COMMAND carries; ids 1 and 2 are the dialog manager's IDOK and IDCANCEL.
constexpr int ChildId(int index) { return 100 + index; }
// How many rows show when the window opens.
constexpr int kRowsOnShow = 16;

HWND Child(const wchar_t* control_class, DWORD style, DWORD ex_style, HWND parent, int index) {
  return CreateWindowExW(ex_style, control_class, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(ChildId(index))), GetModuleHandleW(nullptr),
                         nullptr);
}

// The frame around a client area of `client`, at `dpi`.
SIZE FrameAround(SIZE client, UINT dpi) {
  RECT frame{0, 0, client.cx, client.cy};
  using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjust = SystemFunction<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
  if (!(adjust && adjust(&frame, kListFrame, FALSE, 0, dpi))) AdjustWindowRectEx(&frame, kListFrame, FALSE, 0);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

TEXTMETRICW MetricsOf(HWND window, HFONT font) {
  HDC dc = GetDC(window);
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return metrics;
}

}  // namespace

Win32ListWindow::Win32ListWindow(std::uint32_t id, WindowHost& host, const ListWindowLook& look,
                                 ListWindowEvents& events)
    : Window(id, host), look_(look), events_(events) {}

// The window goes with no message reaching this object; the binding learns
// that it is gone, as from WM_NCDESTROY, so its loop ends with the last window.
Win32ListWindow::~Win32ListWindow() {
  if (hwnd_) {
    KillTimer(hwnd_, kTickTimer);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
    hwnd_ = nullptr;
    host_.Destroyed(id());
  }
  if (font_) DeleteObject(font_);
}

void Win32ListWindow::Create() {
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&classes);
  RegisterWindowClass(kListWindowClass, &Procedure);
  CreateWindowExW(0, kListWindowClass, Wide(look_.title).c_str(), kListFrame, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (!hwnd_) return;

  // Created in the order Tab takes them: the rows, then the buttons.
  rows_ = Child(WC_LISTVIEWW, WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, WS_EX_CLIENTEDGE, hwnd_,
                kRows);
  SendMessageW(rows_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
  for (std::size_t i = 0; i < look_.columns.size(); ++i) {
    std::wstring header = Wide(look_.columns[i].header);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_SUBITEM;
    column.pszText = header.data();
    column.iSubItem = static_cast<int>(i);
    SendMessageW(rows_, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
  }
  // Named for a screen reader through the property service, and by its
  // window text where there is none (Wine): the view never shows that text.
  SetWindowTextW(rows_, Wide(look_.rows_name).c_str());
  host_.accessibility().SetName(rows_, Wide(look_.rows_name));
  // The lines are texts the core wrote: an & in a file's name is no access key.
  summary_ = Child(L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, hwnd_, kSummary);
  progress_ = Child(L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, hwnd_, kProgress);
  if (!look_.choices.empty()) {
    // The label just before the drop-down: its access key leads there, and
    // a screen reader names the drop-down by it.
    choice_label_ = Child(L"STATIC", SS_LEFTNOWORDWRAP | SS_CENTERIMAGE, 0, hwnd_, kChoiceLabel);
    SetWindowTextW(choice_label_, Wide(look_.choice_label).c_str());
    choices_ = Child(WC_COMBOBOXW, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, hwnd_, kChoices);
    for (const std::u16string& choice : look_.choices)
      SendMessageW(choices_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(choice).c_str()));
    reported_choice_ = static_cast<int>(std::min(look_.chosen, look_.choices.size() - 1));
    SendMessageW(choices_, CB_SETCURSEL, static_cast<WPARAM>(reported_choice_), 0);
    host_.accessibility().SetName(choices_, AsShown(look_.choice_label));
  }
  // A button whose caption is empty is not made: the window does not have it.
  for (std::size_t i = 0; i < kListButtons; ++i) {
    if (i >= look_.buttons.size() || look_.buttons[i].empty()) continue;
    buttons_[i] = Child(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, hwnd_, kFirstButton + static_cast<int>(i));
    SetWindowTextW(buttons_[i], Wide(look_.buttons[i]).c_str());
  }

  ApplyDpi(DpiOf(hwnd_));
  const SIZE frame = FrameAround(FirstSize(), dpi_);
  SetWindowPos(hwnd_, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
  SetFocus(rows_);
}

std::optional<int> Win32ListWindow::IndexOf(HWND hwnd) const {
  if (!hwnd) return std::nullopt;
  if (hwnd == hwnd_) return -1;
  for (int i = 0; i < kFirstButton + static_cast<int>(kListButtons); ++i)
    if (Control(i) == hwnd) return i;
  return std::nullopt;
}

HWND Win32ListWindow::Control(int index) const {
  switch (index) {
    case kRows: return rows_;
    case kSummary: return summary_;
    case kProgress: return progress_;
    case kChoiceLabel: return choice_label_;
    case kChoices: return choices_;
    default:
      const int button = index - kFirstButton;
      return button >= 0 && button < static_cast<int>(kListButtons) ? buttons_[button] : nullptr;
  }
}

// The keys the core gives a meaning to, from anywhere in the window, before
// a control or the dialog manager acts on them (Esc stops the run).
bool Win32ListWindow::Intercept(const MSG& message) {
  const bool alt = (message.lParam & (1 << 29)) != 0;
  const bool escape_alone = message.message == WM_SYSKEYDOWN && !alt && message.wParam == VK_ESCAPE;
  if (message.message != WM_KEYDOWN && !escape_alone) return false;
  // The drop-down's open list takes its keys itself: Esc closes it, Enter picks.
  if (choices_ && SendMessageW(choices_, CB_GETDROPPEDSTATE, 0, 0)) return false;
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
  const std::optional<Key> key = KeyOf(message.wParam);
  return key && events_.KeyPressed(*key);
}

// ---- What the core asks

// A growing count neither scrolls the view nor redraws the rows on show.
void Win32ListWindow::SetRowCount(std::size_t rows) {
  if (!rows_) return;
  const std::size_t before = static_cast<std::size_t>(SendMessageW(rows_, LVM_GETITEMCOUNT, 0, 0));
  const LPARAM flags = rows >= before ? LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL : LVSICF_NOSCROLL;
  SendMessageW(rows_, LVM_SETITEMCOUNT, static_cast<WPARAM>(std::min<std::size_t>(rows, INT_MAX)), flags);
}

void Win32ListWindow::Redraw() {
  if (rows_) InvalidateRect(rows_, nullptr, FALSE);
}

void Win32ListWindow::SetSummary(std::u16string_view text, bool failure) {
  if (!summary_) return;
  failure_ = failure;
  SetWindowTextW(summary_, Wide(text).c_str());
  InvalidateRect(summary_, nullptr, TRUE);
}

void Win32ListWindow::SetProgress(std::u16string_view text) {
  if (progress_) SetWindowTextW(progress_, Wide(text).c_str());
}

// A caption of another width moves the buttons after it.
void Win32ListWindow::SetButton(ListButton button, std::u16string_view caption, bool enabled) {
  HWND hwnd = this->button(button);
  if (!hwnd) return;
  SetWindowTextW(hwnd, Wide(caption).c_str());
  EnableWindow(hwnd, enabled);
  LayOut();
}

// Said as news of the summary line, where the verdict is.
void Win32ListWindow::Announce(std::u16string_view text) {
  if (summary_) Window::Announce(summary_, text);
}

std::vector<std::size_t> Win32ListWindow::SelectedRows() const {
  std::vector<std::size_t> rows;
  if (!rows_) return rows;
  // Each answer lies after the one before, or the walk would never end.
  for (LRESULT row = -1, next; (next = SendMessageW(rows_, LVM_GETNEXTITEM, row, LVNI_SELECTED)) > row; row = next)
    rows.push_back(static_cast<std::size_t>(next));
  return rows;
}

void Win32ListWindow::PutOnClipboard(std::u16string_view text) {
  if (hwnd_) PutClipboardText(hwnd_, text);
}

std::optional<std::filesystem::path> Win32ListWindow::AskSavePath(const SaveQuestion& question) {
  if (!hwnd_) return std::nullopt;
  const std::optional<std::wstring> chosen = AskForFileToSave(hwnd_, question);
  if (!chosen) return std::nullopt;
  return std::filesystem::path(*chosen);
}

void Win32ListWindow::StartTicks(std::chrono::milliseconds every) {
  if (hwnd_) SetTimer(hwnd_, kTickTimer, static_cast<UINT>(std::max<long long>(every.count(), USER_TIMER_MINIMUM)), nullptr);
}

void Win32ListWindow::StopTicks() {
  if (hwnd_) KillTimer(hwnd_, kTickTimer);
}

// ---- Messages

// The core may destroy this object when told of a close, a key or a press:
// nothing of it is touched afterwards.
std::optional<LRESULT> Win32ListWindow::Own(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: {
      // A pick in the drop-down's list is the user's once the list is closed
      // (moving through it open is no choice yet); the keyboard's on the
      // closed drop-down at once.
      if (lparam && reinterpret_cast<HWND>(lparam) == choices_) {
        const bool dropped = SendMessageW(choices_, CB_GETDROPPEDSTATE, 0, 0) != 0;
        if ((HIWORD(wparam) == CBN_SELCHANGE && !dropped) || HIWORD(wparam) == CBN_CLOSEUP) ReportChoice();
        return 0;
      }
      const std::optional<int> index = IndexOf(reinterpret_cast<HWND>(lparam));
      if (lparam && HIWORD(wparam) == BN_CLICKED && index && *index >= kFirstButton)
        events_.Pressed(static_cast<ListButton>(*index - kFirstButton));
      return 0;  // IDCANCEL from the dialog manager: Esc was the core's already
    }
    case WM_NOTIFY:
      return Notified(*reinterpret_cast<const NMHDR*>(lparam));
    case WM_NEXTDLGCTL: {
      // The dialog manager moves the focus so for an access key (Alt+A on
      // the drop-down's label), as a dialog's own procedure would.
      HWND next = LOWORD(lparam) ? reinterpret_cast<HWND>(wparam)
                                 : GetNextDlgTabItem(hwnd_, GetFocus(), wparam != 0);
      if (next) ::SetFocus(next);
      return 0;
    }
    case WM_CLOSE: {
      // The core destroys the window when told; if it keeps the object, the
      // window is gone all the same.
      const std::weak_ptr<bool> alive = alive_;
      events_.Closed();
      if (!alive.expired() && hwnd_) DestroyWindow(hwnd_);
      return 0;
    }
    case WM_TIMER:
      if (wparam != kTickTimer) return std::nullopt;
      events_.Tick();
      return 0;
    case WM_SIZE:
      LayOut();
      return 0;
    case WM_GETMINMAXINFO: {
      if (!font_) return std::nullopt;
      const SIZE least = FrameAround({RowWidth() + 2 * AtDpi(7, dpi_), 10 * LineHeight()}, dpi_);
      reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {least.cx, least.cy};
      return 0;
    }
    case WM_DESTROY:
      // The controls go with the window: nothing asked after reaches a handle
      // that no longer is (or is another's by then).
      KillTimer(hwnd_, kTickTimer);
      rows_ = summary_ = progress_ = choice_label_ = choices_ = nullptr;
      buttons_.fill(nullptr);
      return std::nullopt;
    case WM_DPICHANGED: {
      // Moved to a monitor of another DPI: laid out again, where and as large as Windows suggests.
      ApplyDpi(HIWORD(wparam));
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_CTLCOLORSTATIC: {
      if (reinterpret_cast<HWND>(lparam) != summary_ || !failure_) return std::nullopt;
      HDC dc = reinterpret_cast<HDC>(wparam);
      SetTextColor(dc, static_cast<COLORREF>(look::kMismatch));  // as a mismatch shows in the main window
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    default:
      return std::nullopt;
  }
}

std::optional<LRESULT> Win32ListWindow::Notified(const NMHDR& header) {
  if (header.hwndFrom != rows_) return std::nullopt;
  switch (header.code) {
    case LVN_GETDISPINFOW:
      FillCell(reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header))->item);
      return 0;
    case LVN_KEYDOWN: {
      // Keys sent to the view itself, not through the loop (where Esc is
      // taken first): Ctrl+C copies, Esc is the core's.
      const WORD key = reinterpret_cast<const NMLVKEYDOWN*>(&header)->wVKey;
      const bool control = GetKeyState(VK_CONTROL) < 0;
      if (control && key == 'C') events_.CopyAsked();
      else if (!control && key == VK_ESCAPE) events_.KeyPressed(Key::Escape);
      return 0;
    }
    default:
      return std::nullopt;
  }
}

// Reported once for each change; the core may let the window go meanwhile.
void Win32ListWindow::ReportChoice() {
  const int chosen = static_cast<int>(SendMessageW(choices_, CB_GETCURSEL, 0, 0));
  if (chosen < 0 || chosen == reported_choice_) return;
  reported_choice_ = chosen;
  events_.Chose(static_cast<std::size_t>(chosen));
}

// Drawn or read, a cell's text is the core's at that moment; what does not
// fit the asker's buffer is cut.
void Win32ListWindow::FillCell(LVITEMW& item) {
  if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
  if (item.iItem < 0 || item.iSubItem < 0 || static_cast<std::size_t>(item.iSubItem) >= look_.columns.size()) {
    item.pszText[0] = L'\0';
    return;
  }
  const std::u16string text = events_.Cell(static_cast<std::size_t>(item.iItem), static_cast<std::size_t>(item.iSubItem));
  const std::size_t length = std::min<std::size_t>(text.size(), static_cast<std::size_t>(item.cchTextMax) - 1);
  std::copy_n(text.begin(), length, item.pszText);
  item.pszText[length] = L'\0';
}

// ---- Layout

// The form window's font at this DPI; columns as many characters wide as
// the look says at the first DPI (at a digit's width, which fonts draw wider
// than their average character, so that a digest's digits show whole, and a
// character's room for the cell's margins), and as wide in characters after.
void Win32ListWindow::ApplyDpi(UINT dpi) {
  const int before = font_ ? AverageWidth() : 0;
  const HFONT old = font_;
  dpi_ = dpi;
  font_ = CreateFormFont(dpi);
  for (int i = 0; i < kFirstButton + static_cast<int>(kListButtons); ++i)
    if (HWND control = Control(i)) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  const int average = AverageWidth();
  for (std::size_t i = 0; i < look_.columns.size(); ++i) {
    const int now = static_cast<int>(SendMessageW(rows_, LVM_GETCOLUMNWIDTH, i, 0));
    const int width = before ? MulDiv(now, average, before) : look_.columns[i].characters * DigitWidth() + average;
    SendMessageW(rows_, LVM_SETCOLUMNWIDTH, i, width);
  }
  if (old) DeleteObject(old);
  LayOut();
}

int Win32ListWindow::AverageWidth() const { return std::max<int>(1, MetricsOf(hwnd_, font_).tmAveCharWidth); }

int Win32ListWindow::DigitWidth() const {
  const int digit = static_cast<int>(SendMessageW(rows_, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(L"0")));
  return std::max(AverageWidth(), digit);
}

int Win32ListWindow::LineHeight() const { return MetricsOf(hwnd_, font_).tmHeight + AtDpi(4, dpi_); }

// How wide a control's text draws in the window's font (an access key's & takes no room).
int Win32ListWindow::TextWidth(HWND control) const {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  HDC dc = GetDC(control);
  const HGDIOBJ old = SelectObject(dc, font_);
  RECT extent{};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent, DT_CALCRECT | DT_SINGLELINE);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return extent.right;
}

// As wide as its caption and a margin, and never narrower than a usual button.
int Win32ListWindow::ButtonWidth(HWND button) const {
  return std::max<int>(TextWidth(button) + 4 * AverageWidth(), 12 * AverageWidth());
}

// The drop-down as wide as its widest entry beside its arrow, after its label.
int Win32ListWindow::ChoicesWidth() const {
  if (!choices_) return 0;
  HDC dc = GetDC(choices_);
  const HGDIOBJ old = SelectObject(dc, font_);
  int widest = 0;
  for (const std::u16string& choice : look_.choices) {
    const std::wstring text = Wide(choice);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    widest = std::max<int>(widest, extent.cx);
  }
  SelectObject(dc, old);
  ReleaseDC(choices_, dc);
  return TextWidth(choice_label_) + AtDpi(4, dpi_) + widest + GetSystemMetrics(SM_CXVSCROLL) +
         4 * AverageWidth() + AtDpi(12, dpi_);
}

int Win32ListWindow::RowWidth() const {
  int width = ChoicesWidth();
  for (HWND button : buttons_)
    if (button) width += ButtonWidth(button) + AtDpi(6, dpi_);
  return width;
}

// From the bottom up: the buttons, the progress line, the summary line;
// the rows take what is left.
void Win32ListWindow::LayOut() {
  if (!hwnd_ || !font_ || !rows_) return;
  RECT client;
  GetClientRect(hwnd_, &client);
  const int margin = AtDpi(7, dpi_), gap = AtDpi(4, dpi_), line = LineHeight();
  const int button_height = MetricsOf(hwnd_, font_).tmHeight * 7 / 4;
  const int width = std::max<int>(0, client.right - 2 * margin);
  const int buttons_top = client.bottom - margin - button_height;
  const int progress_top = buttons_top - gap - line, summary_top = progress_top - line;
  HDWP moves = BeginDeferWindowPos(kFirstButton + static_cast<int>(kListButtons));
  const auto place = [&moves](HWND control, int left, int top, int w, int h) {
    if (moves) moves = DeferWindowPos(moves, control, nullptr, left, top, std::max(w, 0), std::max(h, 0),
                                      SWP_NOZORDER | SWP_NOACTIVATE);
  };
  place(rows_, margin, margin, width, summary_top - gap - margin);
  place(summary_, margin, summary_top, width, line);
  place(progress_, margin, progress_top, width, line);
  int left = margin;
  if (choices_) {
    // The label and the drop-down's field centred on the buttons' line; the
    // drop-down's own height reaches down to its open list.
    const int label = TextWidth(choice_label_);
    place(choice_label_, left, buttons_top, label, button_height);
    left += label + AtDpi(4, dpi_);
    RECT field;
    GetWindowRect(choices_, &field);
    const int entries = static_cast<int>(std::min<std::size_t>(look_.choices.size(), 12));
    const int box = ChoicesWidth() - label - AtDpi(4, dpi_) - AtDpi(12, dpi_);
    place(choices_, left, buttons_top + (button_height - (field.bottom - field.top)) / 2, box,
          (field.bottom - field.top) + (entries + 1) * line);
    left += box + AtDpi(12, dpi_);
  }
  for (HWND button : buttons_) {
    if (!button) continue;
    const int button_width = ButtonWidth(button);
    place(button, left, buttons_top, button_width, button_height);
    left += button_width + AtDpi(6, dpi_);
  }
  if (moves) EndDeferWindowPos(moves);
}

// Every column whole beside the scroll bar and the buttons in a row, a few
// rows high; never larger than most of the screen.
SIZE Win32ListWindow::FirstSize() const {
  int columns = 0;
  for (std::size_t i = 0; i < look_.columns.size(); ++i)
    columns += static_cast<int>(SendMessageW(rows_, LVM_GETCOLUMNWIDTH, i, 0));
  const int margin = AtDpi(7, dpi_), line = LineHeight();
  const int width = std::max(columns + GetSystemMetrics(SM_CXVSCROLL) + AtDpi(4, dpi_), RowWidth()) + 2 * margin;
  const int height = 2 * margin + (kRowsOnShow + 1) * line + 2 * line + MetricsOf(hwnd_, font_).tmHeight * 7 / 4 +
                     3 * AtDpi(4, dpi_);
  MONITORINFO monitor{sizeof monitor};
  GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  return {std::min<LONG>(width, (work.right - work.left) * 9 / 10),
          std::min<LONG>(height, (work.bottom - work.top) * 8 / 10)};
}

}  // namespace corvane::win32
