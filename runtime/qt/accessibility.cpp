#include "runtime/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "runtime/qt/window_builder.h"

namespace corvane::qt {

namespace {

constexpr char kAnnouncer[] = "corvaneAnnouncer";

// A notification: its name is the text last announced, and it counts as
// shown while it is announced, though it is never drawn.
class AnnouncerAccessible final : public QAccessibleWidget {
 public:
  explicit AnnouncerAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? widget()->property(kAnnouncer).toString() : QString();
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.invisible = false;
    state.offscreen = false;
    return state;
  }
};

QAccessibleInterface* AccessibleFor(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (widget->property(kAnnouncer).isValid()) return new AnnouncerAccessible(widget);
  const auto control = ControlOf(object);
  if (control && control->index < 0) return new QAccessibleWidget(widget, QAccessible::Window);
  return nullptr;
}

}  // namespace

// Qt's own factory for widgets comes with QApplication; one installed later
// is asked first. Qt keeps a factory once, however often it is installed.
void InstallAccessibility() { QAccessible::installFactory(AccessibleFor); }

QWidget* NewAnnouncer(QWidget* window) {
  auto* announcer = new QWidget(window);
  announcer->setProperty(kAnnouncer, QString());
  announcer->setFocusPolicy(Qt::NoFocus);
  announcer->hide();
  return announcer;
}

// The new name first: a screen reader caches names and renews one only on
// its change (Orca leaves the change of an unfocused object unspoken);
// then the notification shows, which Orca speaks.
void Announce(QWidget* announcer, const QString& text) {
  announcer->setProperty(kAnnouncer, text);
  QAccessibleEvent named(announcer, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&named);
  QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace corvane::qt
