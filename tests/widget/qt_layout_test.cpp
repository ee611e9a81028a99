// The window at every size a user's system gives it: the form's geometry is
// for a 9-point font; a larger system font grows the form with it, and
// Qt's own scaling (QT_SCALE_FACTOR, run again at 1.5 and 2) grows it
// all. No control's text is ever cut off.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>

#include "app/entry.h"
#include "app/main_window_form.h"
#include "runtime/core/runtime_core.h"
#include "runtime/qt/qt_adapter.h"

namespace corvane::testing {
namespace {

// The room a control's own look leaves its text.
QRect TextRoom(QWidget* widget) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<QRadioButton*>(widget) != nullptr;
    return widget->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents,
                                           &option, button);
  }
  return widget->contentsRect();
}

QString TextOf(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  return QStringLiteral("9001509");  // an edit box holds a line of text
}

class Layout : public ::testing::TestWithParam<int> {
 protected:
  Layout() : font_(QApplication::font()) {
    QFont larger = font_;
    larger.setPointSize(GetParam());
    QApplication::setFont(larger);
    InstallRuntime(&core_);
    LoadWindow(kMainWindow.window);
  }
  ~Layout() override {
    InstallRuntime(nullptr);
    QApplication::setFont(font_);
  }

  QFont font_;
  qt::QtAdapter adapter_;
  RuntimeCore core_{ProgramForms(), adapter_};
};

TEST_P(Layout, NoControlsTextIsCutOff) {
  for (std::size_t i = 0; i < kMainWindowForm.controls().size(); ++i) {
    QWidget* widget = adapter_.Widget({kMainWindow.window, static_cast<int>(i)});
    if (!widget) continue;
    SCOPED_TRACE(kMainWindowForm.controls()[i].name);
    const QFontMetrics metrics(widget->font());
    const QRect room = TextRoom(widget);
    EXPECT_LE(metrics.horizontalAdvance(TextOf(widget)), room.width());
    EXPECT_LE(metrics.height(), widget->height());
    EXPECT_TRUE(adapter_.Window(kMainWindow.window)->rect().contains(widget->geometry())) << "inside the window";
  }
}

TEST_P(Layout, TheWindowGrowsWithTheFontAndIsTheFormsAtNinePoints) {
  const QSize size = adapter_.Window(kMainWindow.window)->size();
  if (GetParam() == 9) {
    EXPECT_EQ(size, QSize(353, 171));
  } else {
    EXPECT_GT(size.width(), 353 * GetParam() / 9 * 9 / 10) << "grown about as the font";
    EXPECT_GT(size.height(), 171);
  }
}

INSTANTIATE_TEST_SUITE_P(Points, Layout, ::testing::Values(9, 12, 16));

}  // namespace
}  // namespace corvane::testing
