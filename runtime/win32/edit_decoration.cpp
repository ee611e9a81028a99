#include "runtime/win32/edit_decoration.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

#include "runtime/core/look.h"
#include "runtime/win32/figure.h"
#include "runtime/win32/scaling.h"

namespace corvane::win32 {

namespace {

// The tools over the signs, by their ids on the edit box (the box's own
// tool is known by the box's handle).
constexpr UINT_PTR kMarkTool = 1, kWarningTool = 2;

std::wstring Wide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

TOOLINFOW ToolOver(HWND edit, UINT_PTR id, wchar_t* text = nullptr) {
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = edit;
  tool.uId = id;
  tool.uFlags = TTF_SUBCLASS;
  tool.lpszText = text;
  return tool;
}

// A tool over a sign, there while the sign shows and has words.
void SetSignTool(HWND tooltip, HWND edit, UINT_PTR id, RECT box, bool shown, const std::u16string& words) {
  std::wstring text = Wide(words);
  TOOLINFOW tool = ToolOver(edit, id, text.data());
  tool.rect = box;
  SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (shown && !text.empty()) SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace

int SignSide(HWND edit, HFONT font) {
  LOGFONTW log{};
  GetObjectW(font, sizeof log, &log);
  RECT area{};
  GetClientRect(edit, &area);
  return std::max(1, std::min<int>(look::MarkSide(std::abs(log.lfHeight)), area.bottom - area.top - 2));
}

RECT MarkBox(HWND edit, int side) {
  RECT area;
  GetClientRect(edit, &area);
  const int gap = look::MarkGap(side), top = (area.top + area.bottom - side) / 2;
  return {area.right - side - gap, top, area.right - gap, top + side};
}

RECT WarningBox(HWND edit, int side) {
  RECT area;
  GetClientRect(edit, &area);
  const int gap = look::MarkGap(side), top = (area.top + area.bottom - side) / 2;
  return {area.left + gap, top, area.left + gap + side, top + side};
}

void SetMargins(HWND edit, const Decoration& decoration, int side) {
  const int sign = side + 2 * look::MarkGap(side);
  SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
               MAKELPARAM(decoration.warning ? sign : 0, decoration.mark == Mark::None ? 0 : sign));
}

void SetTooltips(HWND tooltip, HWND window, HWND edit, const Decoration& decoration, int side) {
  std::wstring text = Wide(look::Wrapped(decoration.description));
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = window;
  tool.uId = reinterpret_cast<UINT_PTR>(edit);
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.lpszText = text.data();
  SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (!text.empty()) SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // A tool of its own over each sign: the tooltip looks for those first.
  SetSignTool(tooltip, edit, kMarkTool, MarkBox(edit, side), decoration.mark != Mark::None, decoration.mark_words);
  SetSignTool(tooltip, edit, kWarningTool, WarningBox(edit, side), decoration.warning, decoration.warning_words);
}

void PlaceTooltips(HWND tooltip, HWND edit, int side) {
  const std::pair<UINT_PTR, RECT> signs[] = {{kMarkTool, MarkBox(edit, side)}, {kWarningTool, WarningBox(edit, side)}};
  for (const auto& [id, box] : signs) {
    TOOLINFOW tool = ToolOver(edit, id);
    tool.rect = box;
    SendMessageW(tooltip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

std::u16string SignTooltip(HWND tooltip, HWND edit, bool warning) {
  std::wstring text(1024, L'\0');
  TOOLINFOW tool = ToolOver(edit, warning ? kWarningTool : kMarkTool, text.data());
  if (!SendMessageW(tooltip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool))) return {};
  tool.lpszText = text.data();
  SendMessageW(tooltip, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
  text.resize(wcslen(text.c_str()));
  return std::u16string(text.begin(), text.end());
}

void PaintOver(HWND edit, const Decoration& decoration, const std::wstring& hint,
               std::optional<std::uint32_t> hint_colour, int side, UINT dpi) {
  const bool empty = GetWindowTextLengthW(edit) == 0;
  if (decoration.mark == Mark::None && !decoration.warning && (hint.empty() || !empty)) return;
  HDC dc = GetDC(edit);
  HGDIOBJ font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  if (empty && !hint.empty()) {
    SetTextColor(dc, hint_colour ? static_cast<COLORREF>(*hint_colour) : GetSysColor(COLOR_GRAYTEXT));
    RECT text;
    GetClientRect(edit, &text);
    text.left += AtDpi(2, dpi);
    DrawTextW(dc, hint.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (const std::optional<look::Figure> figure = look::FigureOf(decoration.mark))
    DrawFigure(dc, *figure, MarkBox(edit, side));
  if (decoration.warning) DrawFigure(dc, look::WarningFigure(), WarningBox(edit, side));
  SelectObject(dc, font);
  ReleaseDC(edit, dc);
}

}  // namespace corvane::win32
