#pragma once
// The core's figures (a mark, the warning sign) drawn with GDI.

#include <windows.h>

#include "runtime/core/look.h"

namespace corvane::win32 {

// A figure of lines in a unit square, drawn as vectors into `box` at the
// box's own size: round pens as wide as the figure says.
void DrawFigure(HDC dc, const look::Figure& figure, RECT box);

}  // namespace corvane::win32
