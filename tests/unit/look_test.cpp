// Every text and mark of the result box reads on its white at 4.5:1 or more.

#include "runtime/core/look.h"

#include <gtest/gtest.h>

#include "app/main_window_form.h"

namespace corvane {
namespace {

TEST(Look, ContrastIsWcagsRatio) {
  EXPECT_DOUBLE_EQ(look::ContrastRatio(0x000000, 0xFFFFFF), 21.0);
  EXPECT_DOUBLE_EQ(look::ContrastRatio(0xFFFFFF, 0xFFFFFF), 1.0);
  EXPECT_NEAR(look::ContrastRatio(0x808080, 0xFFFFFF), 3.95, 0.01) << "the grey that did not do";
  EXPECT_NEAR(look::ContrastRatio(0x0000FF, 0xFFFFFF), 4.0, 0.01) << "pure red on white";
}

TEST(Look, EveryColourOfTheResultBoxReadsOnItsBackground) {
  const std::uint32_t background = *kMainWindowForm.controls()[kMainWindowForm.IndexOf("编辑框2")].settings->background;
  const struct {
    const char* what;
    std::uint32_t colour;
  } cases[] = {
      {"a digest", look::kText},   {"the hint", look::kHint},         {"a stale digest", look::kStale},
      {"a match", look::kMatch},   {"a mismatch", look::kMismatch},   {"a ? and the warning sign", look::kUnknown},
  };
  for (const auto& c : cases) EXPECT_GE(look::ContrastRatio(c.colour, background), 4.5) << c.what;
  for (const Mark mark : {Mark::Match, Mark::Mismatch, Mark::Unknown, Mark::Stale})
    EXPECT_GE(look::ContrastRatio(look::FigureOf(mark)->colour, background), 4.5) << static_cast<int>(mark);
  EXPECT_FALSE(look::FigureOf(Mark::None));
}

}  // namespace
}  // namespace corvane
