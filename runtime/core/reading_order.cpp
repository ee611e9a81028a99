#include "runtime/core/reading_order.h"

#include <algorithm>

namespace corvane {

std::vector<int> ReadingOrder(const Form& form) {
  const auto controls = form.controls();
  std::vector<int> order(controls.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  const auto top = [&](int i) { return controls[i].top; };
  const auto bottom = [&](int i) { return controls[i].top + controls[i].height; };
  const auto left = [&](int i) { return controls[i].left; };
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return top(a) != top(b) ? top(a) < top(b) : bottom(a) < bottom(b); });
  for (auto row = order.begin(); row != order.end();) {
    const int row_bottom = bottom(*row);
    const auto end = std::find_if(row, order.end(), [&](int i) { return top(i) >= row_bottom; });
    std::stable_sort(row, end, [&](int a, int b) { return left(a) < left(b); });
    row = end == row ? row + 1 : end;
  }
  return order;
}

}  // namespace corvane
