// The order a window's controls read in, which both bindings create them
// and run Tab in.

#include "runtime/core/reading_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window_form.h"

namespace corvane {
namespace {

std::vector<std::string> NamesOf(const Form& form, const std::vector<int>& order) {
  std::vector<std::string> names;
  for (int i : order) names.emplace_back(form.controls()[i].name);
  return names;
}

TEST(ReadingOrder, OfTheMainWindowIsRowByRowFromTheTopLeft) {
  const Form& form = MainWindowForm();
  const std::vector<std::string> expected = {"单选框1", "单选框2", "编辑框1", "标签1", "通用对话框1",
                                             "编辑框2", "标签2",   "按钮1",   "按钮2"};
  EXPECT_EQ(NamesOf(form, ReadingOrder(form)), expected);
}

// The form lists its focusable controls in the reverse of the order they
// read in: Tab goes through them from the last to the first.
TEST(ReadingOrder, OfTheMainWindowsTabStopsIsTheReverseOfTheFormsOrder) {
  const Form& form = MainWindowForm();
  std::vector<std::string> tab, listed;
  for (int i : ReadingOrder(form))
    if (form.controls()[i].tab_stop()) tab.emplace_back(form.controls()[i].name);
  for (const FormEntry& entry : form.controls())
    if (entry.tab_stop()) listed.insert(listed.begin(), entry.name);
  EXPECT_EQ(tab, listed);
}

constexpr FormEntry Box(const char* name, int left, int top, int width, int height) {
  return {0, TypeCode::Button, name, left, top, width, height, kVisible | kTabStop, {}, nullptr};
}

constexpr FormEntry kWindow{0, TypeCode::Window, "W", 0, 0, 400, 300, kVisible, {}, nullptr};

// Forms listed in every order but the one they read in.
const FormEntry kGrid[] = {kWindow,          Box("c2", 200, 40, 80, 24), Box("a1", 0, 0, 80, 24),
                           Box("b2", 100, 40, 80, 24), Box("c1", 200, 0, 80, 24), Box("a2", 0, 40, 80, 24),
                           Box("b1", 100, 0, 80, 24)};
// Side by side, a pixel or three apart in height: one row, read by their left.
const FormEntry kRagged[] = {kWindow, Box("right", 264, 111, 64, 24), Box("middle", 192, 112, 64, 24),
                             Box("left", 16, 114, 56, 16)};
// One below the other, touching: two rows.
const FormEntry kStacked[] = {kWindow, Box("right below", 100, 24, 80, 24), Box("left above", 0, 0, 80, 24)};
// In the same place: the form's order.
const FormEntry kSamePlace[] = {kWindow, Box("first", 8, 8, 20, 20), Box("second", 8, 8, 20, 20)};
// Equally high, the shorter one sets the row: the taller one beside it
// does not pull the next row in.
const FormEntry kTallBeside[] = {kWindow, Box("tall", 200, 56, 26, 26), Box("next row", 8, 80, 300, 20),
                                 Box("short", 8, 56, 80, 24)};
// Of no height: a row of its own, where its top is.
const FormEntry kFlat[] = {kWindow, Box("below", 0, 30, 10, 10), Box("flat", 50, 10, 10, 0),
                           Box("above", 90, 0, 10, 10)};
const FormEntry kEmpty[] = {kWindow};

struct Case {
  const char* what;
  std::span<const FormEntry> entries;
  std::vector<std::string> reads;
};

TEST(ReadingOrder, GoesRowByRowAndEachRowFromTheLeft) {
  const Case cases[] = {
      {"a grid", kGrid, {"a1", "b1", "c1", "a2", "b2", "c2"}},
      {"a ragged row", kRagged, {"left", "middle", "right"}},
      {"touching rows", kStacked, {"left above", "right below"}},
      {"one place", kSamePlace, {"first", "second"}},
      {"a tall one beside a row", kTallBeside, {"short", "tall", "next row"}},
      {"no height", kFlat, {"above", "flat", "below"}},
      {"no controls", kEmpty, {}},
  };
  for (const Case& c : cases) {
    const Form form{1, c.entries};
    EXPECT_EQ(NamesOf(form, ReadingOrder(form)), c.reads) << c.what;
  }
}

}  // namespace
}  // namespace corvane
