// Marks are drawn as vectors at the screen's own pixels: at 1.5 and 2 times
// the icon is drawn at that size, not a small bitmap scaled up.

#include <gtest/gtest.h>

#include <QImage>

#include "runtime/core/look.h"
#include "runtime/qt/figure_icon.h"

namespace corvane::testing {
namespace {

TEST(Marks, AreDrawnAtEveryScaleTheScreenHas) {
  const QIcon icon = qt::FigureIcon(*look::FigureOf(Mark::Match));
  for (const qreal scale : {1.0, 1.5, 2.0}) {
    const QPixmap pixmap = icon.pixmap(QSize(16, 16), scale);
    EXPECT_EQ(pixmap.devicePixelRatio(), scale);
    EXPECT_EQ(pixmap.size(), QSize(16, 16) * scale) << "drawn at " << scale << " times, not scaled up";
    const QImage image = pixmap.toImage();
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) > 200;
    EXPECT_GT(drawn, image.width() * image.height() / 12) << "the tick is there at " << scale;
  }
}

}  // namespace
}  // namespace corvane::testing
