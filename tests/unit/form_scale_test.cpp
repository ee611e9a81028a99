// The form grows with the font as dialog units do, and never shrinks.

#include "runtime/core/form_scale.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(FormScale, FollowsTheFontsMetricsAndNeverShrinks) {
  const FontMetrics nine{6, 14};
  const struct {
    FontMetrics font;
    FormScale scale;
  } cases[] = {
      {{6, 14}, {1, 1}},         // the form's own font: as it is
      {{8, 19}, {8.0 / 6, 19.0 / 14}},
      {{12, 28}, {2, 2}},        // twice the dots per inch
      {{5, 12}, {1, 1}},         // smaller: as it is
  };
  for (const auto& c : cases) EXPECT_EQ(ScaleFor(c.font, nine), c.scale);
}

TEST(FormScale, ScalesEveryEdgeSoThatTouchingControlsStillTouch) {
  const FormEntry label{0, TypeCode::Label, "label", 8, 56, 80, 24, 0, {}, nullptr};
  const FormEntry box{0, TypeCode::EditBox, "box", 8, 80, 336, 20, 0, {}, nullptr};
  EXPECT_EQ(Scaled(box, {1, 1}), (Box{8, 80, 336, 20}));
  for (const double factor : {1.25, 1.5, 1.75, 2.0}) {
    const FormScale scale{factor, factor};
    const Box above = Scaled(label, scale), below = Scaled(box, scale);
    EXPECT_EQ(above.top + above.height, below.top) << factor;
    EXPECT_EQ(below.left, above.left) << factor;
  }
  EXPECT_EQ(Scaled(box, {1.5, 1.5}), (Box{12, 120, 504, 30}));
}

}  // namespace
}  // namespace corvane
