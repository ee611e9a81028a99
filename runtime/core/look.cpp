#include "runtime/core/look.h"

#include <algorithm>
#include <cmath>

namespace corvane::look {

namespace {

double Linear(std::uint32_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint32_t bgr) {
  return 0.2126 * Linear(bgr & 0xFF) + 0.7152 * Linear((bgr >> 8) & 0xFF) + 0.0722 * Linear((bgr >> 16) & 0xFF);
}

// An arc of a circle, as a stroke of short lines.
std::vector<Point> Arc(Point centre, double radius, double from_degrees, double to_degrees) {
  std::vector<Point> points;
  constexpr int kSteps = 12;
  for (int i = 0; i <= kSteps; ++i) {
    const double angle = (from_degrees + (to_degrees - from_degrees) * i / kSteps) * 3.14159265358979 / 180;
    points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  return points;
}

}  // namespace

double ContrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::optional<Figure> FigureOf(Mark mark) {
  switch (mark) {
    case Mark::None: return std::nullopt;
    case Mark::Match: return Figure{kMatch, 0.14, {{{0.15, 0.55}, {0.4, 0.8}, {0.88, 0.22}}}, {}};
    case Mark::Mismatch:
      return Figure{kMismatch, 0.14, {{{0.2, 0.2}, {0.8, 0.8}}, {{0.8, 0.2}, {0.2, 0.8}}}, {}};
    case Mark::Unknown: {
      // A question mark: a hook that ends in a stroke down, and a dot.
      std::vector<Point> hook = Arc({0.5, 0.33}, 0.2, 200, 400);
      hook.push_back({0.5, 0.62});
      return Figure{kUnknown, 0.13, {hook}, {{0.5, 0.84}}};
    }
    case Mark::Stale: {
      // A clock: its face and two hands; the digest is from before.
      return Figure{kStale, 0.1, {Arc({0.5, 0.5}, 0.38, 0, 360), {{0.5, 0.28}, {0.5, 0.5}, {0.68, 0.6}}}, {}};
    }
  }
  return std::nullopt;
}

Figure WarningFigure() {
  return Figure{kUnknown, 0.1, {{{0.5, 0.1}, {0.92, 0.88}, {0.08, 0.88}, {0.5, 0.1}}, {{0.5, 0.38}, {0.5, 0.62}}},
                {{0.5, 0.76}}};
}

}  // namespace corvane::look
