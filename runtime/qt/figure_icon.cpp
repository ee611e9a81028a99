#include "runtime/qt/figure_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "runtime/qt/window_builder.h"

namespace corvane::qt {

namespace {

class FigureEngine final : public QIconEngine {
 public:
  explicit FigureEngine(look::Figure figure) : figure_(std::move(figure)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    const double side = std::min(rect.width(), rect.height());
    const QPointF origin = rect.topLeft() + QPointF((rect.width() - side) / 2, (rect.height() - side) / 2);
    const auto at = [&](const look::Point& p) { return origin + QPointF(p.x * side, p.y * side); };
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor colour = FromColourRef(figure_.colour);
    painter->setPen(QPen(colour, figure_.width * side, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const auto& stroke : figure_.strokes) {
      QPainterPath path(at(stroke.front()));
      for (std::size_t i = 1; i < stroke.size(); ++i) path.lineTo(at(stroke[i]));
      painter->drawPath(path);
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    const double radius = figure_.dot_radius() * side;
    for (const look::Point& dot : figure_.dots) painter->drawEllipse(at(dot), radius, radius);
    painter->restore();
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return scaledPixmap(size, mode, state, 1.0);
  }

  // Drawn at the screen's own pixels (Qt asks in them), not scaled up from
  // a smaller bitmap.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    {
      QPainter painter(&pixmap);
      paint(&painter, QRect(QPoint(), pixmap.size()), mode, state);
    }
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
  }

  QIconEngine* clone() const override { return new FigureEngine(figure_); }

 private:
  look::Figure figure_;
};

}  // namespace

QIcon FigureIcon(const look::Figure& figure) { return QIcon(new FigureEngine(figure)); }

}  // namespace corvane::qt
