#include "runtime/win32/figure.h"

#include <algorithm>
#include <vector>

namespace corvane::win32 {

void DrawFigure(HDC dc, const look::Figure& figure, RECT box) {
  const int side = box.right - box.left;
  const auto at = [&](const look::Point& p) {
    return POINT{box.left + static_cast<LONG>(p.x * side + 0.5), box.top + static_cast<LONG>(p.y * side + 0.5)};
  };
  const COLORREF colour = static_cast<COLORREF>(figure.colour);
  const LOGBRUSH solid{BS_SOLID, colour, 0};
  const DWORD width = std::max<DWORD>(1, static_cast<DWORD>(figure.width * side + 0.5));
  HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, width, &solid, 0, nullptr);
  HBRUSH brush = CreateSolidBrush(colour);
  const HGDIOBJ old_pen = SelectObject(dc, pen), old_brush = SelectObject(dc, brush);
  for (const auto& stroke : figure.strokes) {
    std::vector<POINT> points;
    for (const look::Point& p : stroke) points.push_back(at(p));
    Polyline(dc, points.data(), static_cast<int>(points.size()));
  }
  const int radius = std::max(1, static_cast<int>(figure.dot_radius() * side + 0.5));
  for (const look::Point& dot : figure.dots) {
    const POINT c = at(dot);
    Ellipse(dc, c.x - radius, c.y - radius, c.x + radius + 1, c.y + radius + 1);
  }
  SelectObject(dc, old_pen);
  SelectObject(dc, old_brush);
  DeleteObject(pen);
  DeleteObject(brush);
}

}  // namespace corvane::win32
