#pragma once
// What shows beside an edit box's text on Windows, not in it: the mark at
// its end and the warning sign at its start, painted over the box in
// margins its text keeps free, each with its words as a tooltip where the
// mouse points at it; the box's own tooltip (its description, in lines of a
// readable width); and the hint of an empty box where no cue banner shows it.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/core/adapter.h"

namespace corvane::win32 {

// A mark's side in pixels: it grows with the box's font (its DPI and the
// user's text size), and stays inside the box.
int SignSide(HWND edit, HFONT font);

// Where the mark and the warning sign show, in the box's client area.
RECT MarkBox(HWND edit, int side);
RECT WarningBox(HWND edit, int side);

// Room at the box's ends for the signs it shows.
void SetMargins(HWND edit, const Decoration& decoration, int side);

// The box's tooltips: its description over the whole box, and the words of
// the mark and of the warning sign over each. `tooltip` belongs to `window`.
void SetTooltips(HWND tooltip, HWND window, HWND edit, const Decoration& decoration, int side);
// The same tools moved where the signs now are (after a change of DPI).
void PlaceTooltips(HWND tooltip, HWND edit, int side);
// The words the tooltip shows over the mark (`warning`: the warning sign).
std::u16string SignTooltip(HWND tooltip, HWND edit, bool warning);

// Paints the hint of an empty box (`hint` in `hint_colour`, nullopt: the
// system's grey) and the signs, over what the edit control painted.
void PaintOver(HWND edit, const Decoration& decoration, const std::wstring& hint,
               std::optional<std::uint32_t> hint_colour, int side, UINT dpi);

}  // namespace corvane::win32
