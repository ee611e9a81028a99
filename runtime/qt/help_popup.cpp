#include "runtime/qt/help_popup.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QToolTip>
#include <QWhatsThis>
#include <QWidget>
#include <algorithm>

#include "runtime/core/look.h"

namespace corvane::qt {

namespace {

QString FromU16(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// How many columns of `font` a popup beside `widget` may take: a readable
// measure, fewer where the screen is narrower.
int ColumnsOnScreen(const QWidget* widget, const QFont& font) {
  const QScreen* screen = widget->screen();
  if (!screen) return look::kTooltipColumns;
  const int column = QFontMetrics(font).averageCharWidth() + 1;
  return std::clamp((screen->availableGeometry().width() - 24) / std::max(1, column), 16, look::kTooltipColumns);
}

}  // namespace

void ShowHelpPopup(QWidget* widget, std::u16string_view words) {
  QWhatsThis::showText(widget->mapToGlobal(QPoint(0, widget->height())),
                       FromU16(look::Wrapped(words, ColumnsOnScreen(widget, widget->font()))), widget);
  if (QWidget* popup = QApplication::activePopupWidget()) popup->setAccessibleName(FromU16(words));
}

void ShowWrappedTooltip(QWidget* widget, const QPoint& at, std::u16string_view words) {
  QToolTip::showText(at, FromU16(look::Wrapped(words, ColumnsOnScreen(widget, QToolTip::font()))), widget);
}

}  // namespace corvane::qt
