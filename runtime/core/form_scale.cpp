#include "runtime/core/form_scale.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

double Ratio(double value, double reference) { return reference > 0 ? std::max(1.0, value / reference) : 1.0; }

int Round(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

FormScale ScaleFor(const FontMetrics& font, const FontMetrics& reference) {
  return {Ratio(font.average_width, reference.average_width), Ratio(font.height, reference.height)};
}

// Each edge is scaled, not the size alone, so that controls that touch
// still touch and the gaps between them grow alike.
Box Scaled(const FormEntry& entry, const FormScale& scale) {
  const int left = Round(entry.left * scale.x), top = Round(entry.top * scale.y);
  return {left, top, Round((entry.left + entry.width) * scale.x) - left,
          Round((entry.top + entry.height) * scale.y) - top};
}

}  // namespace corvane
