// The window scenarios on the Qt binding: real widgets on Qt's offscreen
// platform, driven with the events a mouse and a keyboard send.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QApplication>
#include <QClipboard>
#include <QAction>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScreen>
#include <optional>

#include "app/main_window_form.h"
#include "runtime/core/look.h"
#include "runtime/qt/mark_widget.h"
#include "runtime/qt/qt_adapter.h"
#include "tests/scenarios/window_driver.h"
#include "tests/widget/qt_list_driver.h"

namespace corvane::testing {
namespace {

QString Q(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

Qt::Key QtKey(Key key) {
  switch (key) {
    case Key::Enter: return Qt::Key_Return;
    case Key::Space: return Qt::Key_Space;
    case Key::Escape: return Qt::Key_Escape;
    case Key::Help: return Qt::Key_F1;  // with Shift
  }
  return Qt::Key_unknown;
}

Qt::KeyboardModifiers QtModifiers(Key key) { return key == Key::Help ? Qt::ShiftModifier : Qt::NoModifier; }

class QtWindowDriver final : public WindowDriver {
 public:
  explicit QtWindowDriver(void (*prepare)(WindowDriver&)) {
    QApplication::clipboard()->clear();  // nothing left from another scenario
    Start(adapter_, prepare);
    for (const char* edit : {"编辑框1", "编辑框2"}) {
      auto* line = qobject_cast<QLineEdit*>(Widget(edit));
      QObject::connect(line, &QLineEdit::textChanged, line,
                       [this, edit](const QString& text) { shown_[edit].push_back(text.toStdU16String()); });
    }
    fifo_ = ScratchFolder() + u"/fifo";
    ::mkfifo(QString::fromStdU16String(fifo_).toLocal8Bit().constData(), 0600);
  }
  ~QtWindowDriver() override {
    Stop();
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (font_) QApplication::setFont(*font_);
  }

  // A click outside a popup closes it first, as the platform routes it.
  void Click(std::string_view control) override {
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(-2, -2));
    QWidget* widget = Widget(control);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
  }
  void Invoke(std::string_view control) override { qobject_cast<QAbstractButton*>(Widget(control))->click(); }
  // While a popup shows, the keyboard's keys go to it.
  void PressKey(std::string_view control, Key key) override {
    QWidget* widget = Widget(control);
    widget->setFocus();
    QTest::keyClick(KeyTarget(widget), QtKey(key), QtModifiers(key));
  }
  // One key event per character, as a keyboard or an input method sends
  // it; a surrogate pair travels as one.
  void Type(std::string_view control, std::u16string_view text) override {
    QWidget* widget = Widget(control);
    widget->setFocus();
    const QString q = Q(text);
    for (qsizetype i = 0; i < q.size(); ++i) {
      const qsizetype length = q.at(i).isHighSurrogate() && i + 1 < q.size() ? 2 : 1;
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, q.mid(i, length), Qt::NoModifier);
      i += length - 1;
    }
  }
  void PressKeyAtFocus(Key key) override { QTest::keyClick(KeyTarget(FocusedWidget()), QtKey(key), QtModifiers(key)); }
  void TypeAtFocus(std::u16string_view text) override {
    QWidget* widget = FocusedWidget();
    const QString q = Q(text);
    for (qsizetype i = 0; i < q.size(); ++i) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, q.mid(i, 1), Qt::NoModifier);
  }
  std::string Focused() const override { return NameOf(adapter_.Window(kMainWindow.window)->focusWidget()); }
  // The dialog is a window of its own: the main window's focus widget goes.
  void DialogTakesFocus() override {
    if (QWidget* focus = adapter_.Window(kMainWindow.window)->focusWidget()) focus->clearFocus();
  }
  void Paste(std::string_view control, std::u16string_view clipboard) override {
    QApplication::clipboard()->setText(Q(clipboard));
    QWidget* widget = Widget(control);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
  }
  void PasteClipboard(std::string_view control) override {
    QWidget* widget = Widget(control);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
  }
  void ClearByUser(std::string_view control) override {
    auto* edit = qobject_cast<QLineEdit*>(Widget(control));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
  }
  void CloseFromFrame() override { adapter_.Window(kMainWindow.window)->close(); }
  // A drag over the window and its drop on the credit line, as from a file manager.
  bool DeliverDrop(const std::vector<std::u16string>& paths) override {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::u16string& path : paths) urls << QUrl::fromLocalFile(Q(path));
    data.setUrls(urls);
    QWidget* target = adapter_.Window(kMainWindow.window);
    const QPoint at(20, 128);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
  }
  void RunPendingEvents() override { QApplication::processEvents(); }
  // The offscreen platform's clipboard has no owner: whatever is on it
  // counts as another program's.
  void PutOnClipboardFromAnotherProgram(std::u16string_view text) override {
    QApplication::clipboard()->setText(Q(text));
  }
  void CopyFrom(std::string_view control) override {
    auto* edit = qobject_cast<QLineEdit*>(Widget(control));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
  }
  void Meanwhile(std::chrono::milliseconds after, std::function<void()> what) override {
    QTimer::singleShot(after, std::move(what));
  }

  std::u16string Text(std::string_view control) const override {
    return qobject_cast<QLineEdit*>(Widget(control))->text().toStdU16String();
  }
  bool Checked(std::string_view control) const override {
    return qobject_cast<QAbstractButton*>(Widget(control))->isChecked();
  }
  bool Enabled(std::string_view control) const override { return Widget(control)->isEnabled(); }
  std::uint32_t TextColour(std::string_view control) const override {
    const QColor colour = Widget(control)->palette().color(QPalette::Text);
    return static_cast<std::uint32_t>(colour.red() | colour.green() << 8 | colour.blue() << 16);
  }
  Mark MarkOf(std::string_view control) const override {
    const qt::MarkWidget* mark = qt::MarkOf(Edit(control), qt::MarkWidget::End::Trailing);
    if (!mark || !mark->shown()) return Mark::None;
    const QString& words = mark->words();
    return words.startsWith("✓") ? Mark::Match : words.startsWith("✗") ? Mark::Mismatch
         : words.startsWith("?") ? Mark::Unknown : Mark::Stale;
  }
  bool Warned(std::string_view control) const override {
    const qt::MarkWidget* warning = qt::MarkOf(Edit(control), qt::MarkWidget::End::Leading);
    return warning && warning->shown();
  }
  std::u16string SignWords(std::string_view control, bool warning) override {
    const auto end = warning ? qt::MarkWidget::End::Leading : qt::MarkWidget::End::Trailing;
    qt::MarkWidget* sign = qt::MarkOf(Edit(control), end);
    if (!sign || !sign->shown()) return {};
    QAccessibleInterface* image = QAccessible::queryAccessibleInterface(sign);
    return image ? image->text(QAccessible::Name).toStdU16String() : std::u16string();
  }
  // The words whole; the tooltip shows them in lines of a readable width.
  std::u16string Tooltip(std::string_view control) const override {
    const std::u16string words = Widget(control)->accessibleDescription().toStdU16String();
    EXPECT_EQ(Widget(control)->toolTip().toStdU16String(), look::Wrapped(words));
    return words;
  }
  std::u16string Hint(std::string_view control) const override {
    return qobject_cast<QLineEdit*>(Widget(control))->placeholderText().toStdU16String();
  }
  // Qt's "What's This" popup, named by its words.
  std::u16string HelpShown() const override {
    QWidget* popup = QApplication::activePopupWidget();
    return popup && popup->isVisible() ? popup->accessibleName().toStdU16String() : std::u16string();
  }
  Rect ShownTooltip(std::string_view control) override {
    QWidget* widget = Widget(control);
    // As the mouse resting on it asks for it.
    const QPoint at(8, widget->height() / 2);
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    Rect shown{0, 0, 0, 0};
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->inherits("QTipLabel") && top->isVisible()) shown = {top->x(), top->y(), top->width(), top->height()};
    QToolTip::hideText();
    return shown;
  }
  Rect Screen() const override {
    const QRect area = adapter_.Window(kMainWindow.window)->screen()->availableGeometry();
    return {area.left(), area.top(), area.width(), area.height()};
  }
  int FontPixels(std::string_view control) const override { return QFontInfo(Widget(control)->font()).pixelSize(); }
  int AverageCharacterWidth(std::string_view control) const override {
    return QFontMetrics(Widget(control)->font()).averageCharWidth();
  }
  int MarkSide(std::string_view control) const override {
    const qt::MarkWidget* mark = qt::MarkOf(Edit(control), qt::MarkWidget::End::Trailing);
    return mark && mark->shown() ? mark->width() : 0;
  }
  void UseSystemFont(int points) override {
    if (!font_) font_ = QApplication::font();
    QFont font = QApplication::font();
    font.setPointSize(points);
    QApplication::setFont(font);
  }
  std::vector<std::u16string> Announced() const override {
    const auto& announced = adapter_.Announced(kMainWindow.window);
    return {announced.begin(), announced.end()};
  }
  std::vector<std::u16string> TextsShown(std::string_view control) const override {
    const auto it = shown_.find(std::string(control));
    return it == shown_.end() ? std::vector<std::u16string>() : it->second;
  }
  bool WindowOpen() const override {
    QWidget* window = adapter_.Window(kMainWindow.window);
    return window && window->isVisible();
  }
  std::vector<std::u16string> DevicePaths() const override { return {u"/dev/zero", u"/dev/stdin", fifo_}; }
  ListDriver* List() override {
    qt::ListWidget* widget = adapter_.LastList();
    if (!widget || !widget->isVisible()) return nullptr;
    if (list_widget_ != widget) list_ = MakeQtListDriver(list_widget_ = widget);
    return list_.get();
  }
  std::optional<Rect> Geometry(std::string_view control) const override {
    if (control == "MainWindow") {
      const QSize size = adapter_.Window(kMainWindow.window)->size();
      return Rect{0, 0, size.width(), size.height()};
    }
    QWidget* widget = adapter_.Widget({kMainWindow.window, kMainWindowForm.IndexOf(control)});
    if (!widget) return std::nullopt;
    EXPECT_EQ(widget->parentWidget(), adapter_.Window(kMainWindow.window)) << "every control sits on the window";
    const QRect r = widget->geometry();
    return Rect{r.left(), r.top(), r.width(), r.height()};
  }
  std::u16string Caption(std::string_view control) const override {
    if (control == "MainWindow") return adapter_.Window(kMainWindow.window)->windowTitle().toStdU16String();
    QWidget* widget = Widget(control);
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdU16String();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text().toStdU16String();
    return {};
  }
  bool Visible(std::string_view control) const override { return Widget(control)->isVisible(); }
  bool TabStop(std::string_view control) const override { return Widget(control)->focusPolicy() & Qt::TabFocus; }
  std::string NextTabStop(std::string_view control) const override {
    QWidget* widget = Widget(control);
    do widget = widget->nextInFocusChain();
    while (!(widget->focusPolicy() & Qt::TabFocus));
    return NameOf(widget);
  }
  bool Resizable() const override {
    QWidget* window = adapter_.Window(kMainWindow.window);
    return window->minimumSize() != window->maximumSize();
  }

 private:
  std::string NameOf(QWidget* widget) const {
    for (const FormEntry& entry : kMainWindowForm.controls())
      if (widget && widget == adapter_.Widget({kMainWindow.window, kMainWindowForm.IndexOf(entry.name)})) return entry.name;
    return "";
  }
  QWidget* FocusedWidget() const {
    QWidget* focus = adapter_.Window(kMainWindow.window)->focusWidget();
    EXPECT_NE(focus, nullptr) << "no control has the focus";
    return focus ? focus : adapter_.Window(kMainWindow.window);
  }
  static QWidget* KeyTarget(QWidget* widget) {
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup : widget;
  }
  QLineEdit* Edit(std::string_view control) const { return qobject_cast<QLineEdit*>(Widget(control)); }
  QWidget* Widget(std::string_view control) const {
    QWidget* widget = adapter_.Widget({kMainWindow.window, kMainWindowForm.IndexOf(control)});
    EXPECT_NE(widget, nullptr) << control;
    return widget;
  }

  std::map<std::string, std::vector<std::u16string>> shown_;
  std::optional<QFont> font_;  // the application's, while another is used
  qt::QtAdapter adapter_;
  std::u16string fifo_;  // a named pipe: no file to read
  QPointer<qt::ListWidget> list_widget_;
  std::unique_ptr<ListDriver> list_;
};

}  // namespace

std::unique_ptr<WindowDriver> MakeWindowDriver(void (*prepare)(WindowDriver&)) {
  return std::make_unique<QtWindowDriver>(prepare);
}

}  // namespace corvane::testing
