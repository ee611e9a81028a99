#pragma once
// A form's geometry is for the font it was laid out with: 9 points, 12
// pixels at 96 dots per inch. With a larger font (a larger system font, a
// larger text size, more dots per inch) every position and size grows by
// the ratio of the font's metrics to that one's, as Windows dialog units do:
// across by the average character's width, down by the line's height. A
// smaller font leaves the form as it is, so that nothing ever clips.

#include "runtime/form.h"

namespace corvane {

struct FontMetrics {
  double average_width;
  double height;
};

struct FormScale {
  double x = 1, y = 1;
  friend bool operator==(const FormScale&, const FormScale&) = default;
};

// A control's place and size in pixels.
struct Box {
  int left, top, width, height;
  friend bool operator==(const Box&, const Box&) = default;
};

// The font's metrics against those of the same face at the form's 9 points.
FormScale ScaleFor(const FontMetrics& font, const FontMetrics& reference);

// Where an entry sits at that scale (the window's own entry: its client size).
Box Scaled(const FormEntry& entry, const FormScale& scale);

}  // namespace corvane
