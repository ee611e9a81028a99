#include "runtime/win32/form_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include "runtime/core/look.h"
#include "runtime/win32/clipboard.h"
#include "runtime/win32/edit_decoration.h"
#include "runtime/win32/scaling.h"
#include "runtime/win32/window_builder.h"

namespace corvane::win32 {

namespace {

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

bool ChangesText(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_IME_CHAR:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
    case EM_REPLACESEL:
      return true;
    default:
      return false;
  }
}

}  // namespace

void FormWindow::Create(const std::vector<int>& reading_order) {
  controls_.assign(form_.controls().size(), {});
  // The window is known before its controls exist: messages that come
  // while they are created find only those already built.
  CreateFormWindow(form_, &Procedure, this);
  CreateFormControls(form_, reading_order, hwnd_, nullptr, [this](int index, HWND control) {
    controls_[index].hwnd = control;
    if (form_.controls()[index].type == TypeCode::EditBox)
      SetWindowSubclass(control, &EditProc, static_cast<UINT_PTR>(index), reinterpret_cast<DWORD_PTR>(this));
  });
  DragAcceptFiles(hwnd_, TRUE);  // a file dropped anywhere on it
  tooltip_ = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, GetModuleHandleW(nullptr),
                             nullptr);
  help_.Create(hwnd_);
  ApplyDpi(win32::DpiOf(hwnd_));
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
}

// The window, if still there, goes with no message reaching this object.
FormWindow::~FormWindow() {
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    for (std::size_t i = 0; i < controls_.size(); ++i)
      if (controls_[i].hwnd) RemoveWindowSubclass(controls_[i].hwnd, &EditProc, i);
    DestroyWindow(hwnd_);
    hwnd_ = nullptr;
  }
  if (font_) DeleteObject(font_);
}

std::optional<int> FormWindow::IndexOf(HWND hwnd) const {
  if (!hwnd) return std::nullopt;
  if (hwnd == hwnd_) return -1;
  if (GetAncestor(hwnd, GA_PARENT) != hwnd_) return std::nullopt;
  const std::optional<int> index = IndexOfChildId(GetDlgCtrlID(hwnd), controls_.size());
  return index && controls_[*index].hwnd == hwnd ? index : std::nullopt;
}

HWND FormWindow::Control(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < controls_.size() ? controls_[index].hwnd : nullptr;
}

bool FormWindow::Intercept(const MSG& message) { return help_.CloseOn(message); }

std::optional<LRESULT> FormWindow::Own(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      return Colour(reinterpret_cast<HWND>(lparam), reinterpret_cast<HDC>(wparam));
    case WM_DPICHANGED: {
      // Moved to a monitor of another DPI: laid out again, where Windows suggests.
      ApplyDpi(HIWORD(wparam));
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    default:
      return std::nullopt;
  }
}

// An edit box with a background of its own paints on it, in the text
// colour the core last set (the system's by default).
std::optional<LRESULT> FormWindow::Colour(HWND control, HDC dc) {
  const std::optional<int> index = IndexOf(control);
  if (!index || *index < 0) return std::nullopt;
  const KindSettings* settings = form_.controls()[*index].settings;
  if (!settings || !settings->background) return std::nullopt;
  const std::optional<std::uint32_t> colour = controls_[*index].text_colour;
  SetTextColor(dc, colour ? static_cast<COLORREF>(*colour) : GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, static_cast<COLORREF>(*settings->background));
  return reinterpret_cast<LRESULT>(host_.Brush(*settings->background));
}

// The font, the form's scale and the tooltip's width follow the DPI; the
// marks and the hint are drawn at it when next painted.
void FormWindow::ApplyDpi(UINT dpi) {
  const HFONT old = font_;
  dpi_ = dpi;
  font_ = CreateFormFont(dpi);
  std::vector<HWND> handles;
  for (const ControlState& control : controls_) handles.push_back(control.hwnd);
  LayOut(form_, hwnd_, handles, ScaleOf(font_), dpi, font_);
  SendMessageW(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // Lines break where the core wrapped them; none is ever wider than the
  // screen, whatever the DPI and the text size.
  const int widest = TooltipWidth(hwnd_, dpi);
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, widest);
  help_.SetLook(font_, widest);
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const ControlState& control = controls_[i];
    if (!control.hwnd || !control.decorated) continue;
    const int side = SignSideOf(static_cast<int>(i));
    SetMargins(control.hwnd, control.decoration, side);
    PlaceTooltips(tooltip_, control.hwnd, side);
  }
  if (old) DeleteObject(old);
}

int FormWindow::SignSideOf(int index) const { return SignSide(controls_[index].hwnd, font_); }

void FormWindow::SetTextColour(int index, std::optional<std::uint32_t> colour) {
  HWND hwnd = Control(index);
  if (!hwnd) return;
  controls_[index].text_colour = colour;
  InvalidateRect(hwnd, nullptr, TRUE);
}

// The description is the box's tooltip, in lines of a readable width, and
// its accessible description.
void FormWindow::Decorate(int index, const Decoration& decoration) {
  HWND hwnd = Control(index);
  if (!hwnd) return;
  ControlState& control = controls_[index];
  control.decoration = decoration;
  control.decorated = true;
  const int side = SignSideOf(index);
  SetMargins(hwnd, decoration, side);
  SetTooltips(tooltip_, hwnd_, hwnd, decoration, side);
  host_.accessibility().SetDescription(hwnd, Wide(decoration.description));
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Common controls 6 show the hint themselves (a cue banner, in the theme's
// grey); common controls 5 get it painted over the box.
void FormWindow::SetHint(int index, std::u16string_view hint, std::optional<std::uint32_t> colour) {
  HWND hwnd = Control(index);
  if (!hwnd) return;
  if (host_.visual_styles() && SendMessageW(hwnd, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(Wide(hint).c_str())))
    return;
  controls_[index].hint = Wide(hint);
  controls_[index].hint_colour = colour;
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Under the control, until the next key or click; said at once, as news
// of the control.
void FormWindow::ShowHelp(int index, std::u16string_view text) {
  HWND hwnd = Control(index);
  if (!hwnd) return;
  help_.Show(hwnd, Wide(look::Wrapped(text)), std::u16string(text));
  Announce(hwnd, text);
}

const Decoration& FormWindow::DecorationOf(int index) const {
  static const Decoration none;
  return Control(index) ? controls_[index].decoration : none;
}

int FormWindow::MarkSide(int index) const {
  if (!Control(index) || controls_[index].decoration.mark == Mark::None) return 0;
  return SignSideOf(index);
}

// The box's cue banner, or the hint painted over it.
std::wstring FormWindow::HintOf(int index) const {
  HWND hwnd = Control(index);
  if (!hwnd) return {};
  wchar_t cue[256] = L"";
  if (SendMessageW(hwnd, EM_GETCUEBANNER, reinterpret_cast<WPARAM>(cue), std::size(cue)) && *cue) return cue;
  return controls_[index].hint;
}

// Keys and edits that another program sends straight to the box, not
// through the queue, are kept out too while input is blocked.
LRESULT CALLBACK FormWindow::EditProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR index,
                                      DWORD_PTR data) {
  auto* window = reinterpret_cast<FormWindow*>(data);
  if (message == WM_NCDESTROY) RemoveWindowSubclass(edit, &EditProc, index);
  if (window->host_.blocked() && ChangesText(message)) return 0;
  if (message == WM_PASTE) {
    window->Paste(static_cast<int>(index));
    return 0;
  }
  const LRESULT result = DefSubclassProc(edit, message, wparam, lparam);
  if (message == WM_PAINT || message == WM_SETFOCUS || message == WM_KILLFOCUS) {
    const ControlState& control = window->controls_[index];
    PaintOver(edit, control.decoration, control.hint, control.hint_colour, window->SignSideOf(static_cast<int>(index)),
              window->dpi_);
  }
  return result;
}

// A paste goes in as the core says: whole, or not at all.
void FormWindow::Paste(int index) {
  HWND edit = controls_[index].hwnd;
  const std::optional<std::u16string> clipboard = ClipboardText(edit);
  if (!clipboard) return;
  const std::optional<std::u16string> text = host_.events().Pasted({id(), index}, *clipboard);
  if (text) SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Wide(*text).c_str()));
}

}  // namespace corvane::win32
