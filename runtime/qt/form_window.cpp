#include "runtime/qt/form_window.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <memory>

#include "runtime/core/look.h"
#include "runtime/qt/clipboard.h"
#include "runtime/qt/help_popup.h"
#include "runtime/qt/mark_widget.h"
#include "runtime/qt/window_builder.h"

namespace corvane::qt {

namespace {

QString FromU16(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

}  // namespace

FormWindow::FormWindow(const Form& form, const std::vector<int>& reading_order, AdapterEvents& events)
    : Window(form.window_id, events) {
  const BuiltForm built = BuildFormWindow(form, reading_order, events);
  controls_.assign(built.controls.begin(), built.controls.end());
  Adopt(built.window);
  built.window->show();
}

QWidget* FormWindow::Widget(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < controls_.size() ? controls_[index].data() : nullptr;
}

QLineEdit* FormWindow::Edit(int index) const { return qobject_cast<QLineEdit*>(Widget(index)); }

// An edit box's own: the paste key, its menu, and the X11 selection pasted
// with the middle button all pass the core; the rest is any window's.
bool FormWindow::Input(int index, QWidget* widget, QEvent& event) {
  auto* edit = qobject_cast<QLineEdit*>(widget);
  if (!edit || index < 0) return Window::Input(index, widget, event);
  switch (event.type()) {
    case QEvent::KeyPress:
      if (!static_cast<QKeyEvent&>(event).matches(QKeySequence::Paste)) break;
      Paste(edit, index, QClipboard::Clipboard);
      return true;
    case QEvent::ContextMenu:
      ShowContextMenu(edit, index, static_cast<QContextMenuEvent&>(event).globalPos());
      return true;
    case QEvent::MouseButtonRelease: {
      const bool middle = static_cast<QMouseEvent&>(event).button() == Qt::MiddleButton;
      if (!middle || !QApplication::clipboard()->supportsSelection()) break;
      Paste(edit, index, QClipboard::Selection);
      return true;
    }
    default:
      break;
  }
  return Window::Input(index, widget, event);
}

// An edit box's words, as the mouse asks for them.
bool FormWindow::Tooltip(int, QWidget* widget, const QHelpEvent& help) {
  auto* edit = qobject_cast<QLineEdit*>(widget);
  if (!edit || edit->accessibleDescription().isEmpty()) return false;
  ShowWrappedTooltip(edit, help.globalPos(), edit->accessibleDescription().toStdU16String());
  return true;
}

void FormWindow::SetTextColour(int index, std::optional<std::uint32_t> colour) {
  QWidget* widget = Widget(index);
  if (!widget) return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Text,
                   colour ? FromColourRef(*colour) : QApplication::palette(widget).color(QPalette::Text));
  widget->setPalette(palette);
}

// The mark sits at the box's end, the warning at its start, beside its text
// and not in it; the tooltip's lines are of a readable width, the
// accessible description is the words whole.
void FormWindow::Decorate(int index, const Decoration& decoration) {
  QLineEdit* edit = Edit(index);
  if (!edit) return;
  if (decoration.mark != Mark::None || MarkOf(edit, MarkWidget::End::Trailing))
    EnsureMark(edit, MarkWidget::End::Trailing)->Set(look::FigureOf(decoration.mark), FromU16(decoration.mark_words));
  if (decoration.warning || MarkOf(edit, MarkWidget::End::Leading))
    EnsureMark(edit, MarkWidget::End::Leading)
        ->Set(decoration.warning ? std::optional(look::WarningFigure()) : std::nullopt,
              FromU16(decoration.warning_words));
  edit->setToolTip(FromU16(look::Wrapped(decoration.description)));
  edit->setAccessibleDescription(FromU16(decoration.description));
}

void FormWindow::SetHint(int index, std::u16string_view hint, std::optional<std::uint32_t> colour) {
  QLineEdit* edit = Edit(index);
  if (!edit) return;
  edit->setPlaceholderText(FromU16(hint));
  if (!colour) return;
  QPalette palette = edit->palette();
  palette.setColor(QPalette::PlaceholderText, FromColourRef(*colour));
  edit->setPalette(palette);
}

void FormWindow::ShowHelp(int index, std::u16string_view text) {
  QWidget* widget = Widget(index);
  if (!widget) return;
  ShowHelpPopup(widget, text);
  Announce(text);
}

void FormWindow::ShowContextMenu(QLineEdit* edit, int index, const QPoint& at) {
  std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
  if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
    paste->disconnect();
    QObject::connect(paste, &QAction::triggered, edit, [=, this] { Paste(edit, index, QClipboard::Clipboard); });
  }
  menu->exec(at);
}

// A paste goes in as the core says: whole, or not at all.
void FormWindow::Paste(QLineEdit* edit, int index, QClipboard::Mode mode) {
  const std::u16string clipboard = ClipboardText(mode);
  if (const auto text = events_.Pasted({id(), index}, clipboard)) edit->insert(FromU16(*text));
}

}  // namespace corvane::qt
