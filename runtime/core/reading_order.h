#pragma once
// The order in which a form's controls read on screen: row by row from the
// top, each row from the left. Every binding creates a window's controls
// and runs Tab through them in this order, so that the keyboard and a
// screen reader go through the window as the eye does, whatever order the
// form lists them in.

#include <vector>

#include "runtime/form.h"

namespace corvane {

// The indices of the form's controls (places in controls()), as they read.
// A row starts with the highest control left (of those equally high, the
// one that ends highest), and holds every control that begins above that
// one's bottom edge: controls side by side a pixel or two apart in height
// still read as one row, and a tall one beside a row does not pull the
// next row into it.
std::vector<int> ReadingOrder(const Form& form);

}  // namespace corvane
