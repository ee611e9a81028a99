#include "runtime/qt/qt_adapter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstdlib>

#include "runtime/qt/accessibility.h"
#include "runtime/qt/clipboard.h"
#include "runtime/qt/file_dialog.h"
#include "runtime/qt/input.h"
#include "runtime/qt/window_builder.h"

namespace corvane::qt {

namespace {

QString FromU16(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

}  // namespace

QtAdapter::QtAdapter() {
  qApp->installEventFilter(this);
  InstallAccessibility();
}

QtAdapter::~QtAdapter() {
  qApp->removeEventFilter(this);
  // Each window's widgets go with it; their going finds the map empty.
  auto windows = std::move(windows_);
  windows.clear();
}

// ---- The windows

void QtAdapter::BuildWindow(const Form& form, const std::vector<int>& reading_order) {
  auto window = std::make_unique<FormWindow>(form, reading_order, *events_);
  // The object goes when its widgets do (a closed window deletes them).
  const std::uint32_t id = form.window_id;
  connect(window->top(), &QObject::destroyed, this, [this, id] {
    const auto it = windows_.find(id);
    if (it != windows_.end() && !it->second->top()) windows_.erase(it);  // not a newer window of that id
  });
  windows_[id] = std::move(window);
}

qt::Window* QtAdapter::Lookup(std::uint32_t window) const {
  const auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : it->second.get();
}

qt::Window* QtAdapter::Find(std::uint32_t window) const {
  qt::Window* found = Lookup(window);
  return found && found->open() ? found : nullptr;
}

FormWindow* QtAdapter::FindForm(std::uint32_t window) const { return dynamic_cast<FormWindow*>(Find(window)); }

QWidget* QtAdapter::Window(std::uint32_t window) const {
  const qt::Window* found = Lookup(window);
  return found ? found->top() : nullptr;
}

QWidget* QtAdapter::Widget(ControlRef control) const {
  const qt::Window* found = Lookup(control.window);
  return found ? found->Widget(control.index) : nullptr;
}

void QtAdapter::CloseWindow(std::uint32_t window) {
  if (qt::Window* found = Lookup(window)) found->Close();
}

bool QtAdapter::IsOpen(std::uint32_t window) const { return Find(window) != nullptr; }

// ---- The controls

std::u16string QtAdapter::Text(ControlRef control) const {
  const auto* edit = qobject_cast<QLineEdit*>(Widget(control));
  return edit ? edit->text().toStdU16String() : std::u16string();
}

void QtAdapter::SetText(ControlRef control, std::u16string_view text) {
  if (auto* edit = qobject_cast<QLineEdit*>(Widget(control))) {
    edit->setText(FromU16(text));
    edit->setCursorPosition(0);
  }
}

bool QtAdapter::Enabled(ControlRef control) const { return Widget(control) && Widget(control)->isEnabled(); }

void QtAdapter::SetEnabled(ControlRef control, bool enabled) {
  if (QWidget* widget = Widget(control)) widget->setEnabled(enabled);
}

bool QtAdapter::Checked(ControlRef control) const {
  const auto* button = qobject_cast<QAbstractButton*>(Widget(control));
  return button && button->isChecked();
}

void QtAdapter::SetChecked(ControlRef control, bool checked) {
  if (auto* button = qobject_cast<QAbstractButton*>(Widget(control))) button->setChecked(checked);
}

std::optional<ControlRef> QtAdapter::Focused(std::uint32_t window) const {
  QWidget* top = Window(window);
  const auto control = top && top->focusWidget() ? ControlOf(top->focusWidget()) : std::nullopt;
  return control && control->index >= 0 ? control : std::nullopt;
}

void QtAdapter::SetFocus(ControlRef control) {
  if (QWidget* widget = Widget(control)) widget->setFocus(Qt::OtherFocusReason);
}

void QtAdapter::SetTextColour(ControlRef control, std::optional<std::uint32_t> colour) {
  if (FormWindow* window = FindForm(control.window)) window->SetTextColour(control.index, colour);
}

void QtAdapter::Decorate(ControlRef control, const Decoration& decoration) {
  if (FormWindow* window = FindForm(control.window)) window->Decorate(control.index, decoration);
}

void QtAdapter::SetHint(ControlRef control, std::u16string_view hint, std::optional<std::uint32_t> colour) {
  if (FormWindow* window = FindForm(control.window)) window->SetHint(control.index, hint, colour);
}

void QtAdapter::SetAccessibleName(ControlRef control, std::u16string_view name) {
  if (QWidget* widget = Widget(control)) widget->setAccessibleName(FromU16(name));
}

void QtAdapter::Announce(ControlRef control, std::u16string_view text) {
  if (qt::Window* window = Lookup(control.window)) window->Announce(text);
}

const std::deque<std::u16string>& QtAdapter::Announced(std::uint32_t window) const {
  static const std::deque<std::u16string> none;
  const qt::Window* found = Lookup(window);
  return found ? found->announced() : none;
}

void QtAdapter::ShowHelp(ControlRef control, std::u16string_view text) {
  if (FormWindow* window = FindForm(control.window)) window->ShowHelp(control.index, text);
}

std::optional<std::u16string> QtAdapter::ForeignClipboardText() const {
  if (QApplication::clipboard()->ownsClipboard()) return std::nullopt;
  return ClipboardText(QClipboard::Clipboard);  // as a paste would read it
}

std::optional<std::u16string> QtAdapter::AskForFile(std::uint32_t window, const FileQuestion& question) {
  const std::optional<QString> chosen = AskForFileToOpen(Window(window), question);
  return chosen ? std::optional(chosen->toStdU16String()) : std::nullopt;
}

void QtAdapter::RunPendingEvents() { QApplication::processEvents(); }

void QtAdapter::Post(std::uint32_t window, std::function<void()> task) {
  if (qt::Window* found = Lookup(window)) found->Post(std::move(task));
}

void QtAdapter::RunLoop() { QApplication::exec(); }

void QtAdapter::Exit(int status) { std::exit(status); }

// ---- The user's input, on its way to the widgets

// Each event goes to the window of the widget it is for: the widget carries
// its window's id.
bool QtAdapter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Most events are none of the core's business: they pass at once.
  if (type != QEvent::ToolTip && type != QEvent::Close && !IsInput(type)) return false;
  const auto control = ControlOf(watched);
  qt::Window* window = control ? Lookup(control->window) : nullptr;
  if (type == QEvent::ToolTip)
    return window && window->Tooltip(control->index, static_cast<QWidget*>(watched), *static_cast<QHelpEvent*>(event));
  if (type == QEvent::Close) return window && control->index < 0 && window->CloseAsked(*event);
  if (blocked_) return Blocked(watched, event);
  // Not a widget of a window of the program's (a dialog of the system's).
  return window && window->Input(control->index, static_cast<QWidget*>(watched), *event);
}

// Nothing reaches a widget; keys, and releases of the mouse over a control,
// are reported, so that Esc and the cancel button can stop what runs.
bool QtAdapter::Blocked(QObject* watched, QEvent* event) {
  // Qt's own windows hand input on to the widgets, where it stops.
  if (!watched->isWidgetType() || !IsInput(event->type())) return false;
  const auto control = ControlOf(watched) ? ControlOf(watched) : ControlOf(static_cast<QWidget*>(watched)->window());
  if (event->type() == QEvent::KeyPress && control) {
    if (const auto key = KeyOf(*static_cast<QKeyEvent*>(event))) events_->KeyPressed(*control, *key);
  }
  if (event->type() == QEvent::MouseButtonRelease && control && control->index >= 0) events_->Clicked(*control);
  return true;
}

}  // namespace corvane::qt
