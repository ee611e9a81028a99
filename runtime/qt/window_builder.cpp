#include "runtime/qt/window_builder.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

#include "runtime/core/form_scale.h"

namespace corvane::qt {

namespace {

QString Caption(const FormEntry& entry) {
  return entry.settings && entry.settings->caption ? QString::fromUtf8(entry.settings->caption) : QString();
}

void Mark(QObject* object, ControlRef control) {
  object->setProperty("corvaneWindow", static_cast<qulonglong>(control.window));
  object->setProperty("corvaneIndex", control.index);
}

class RadioButton final : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  void nextCheckState() override {}  // the core checks it, and clears the others
};

QWidget* MakeEditBox(const FormEntry& entry, ControlRef control, AdapterEvents& events, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  // Known as the form's control before its first change makes Qt ask how a
  // screen reader sees it, and keep the answer.
  Mark(edit, control);
  QObject::connect(edit, &QLineEdit::textChanged, edit, [&events, control] { events.Edited(control); });
  edit->setMaxLength(std::numeric_limits<int>::max());  // the default cap would cut a paste
  if (const KindSettings* settings = entry.settings; settings && settings->background) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, FromColourRef(*settings->background));
    edit->setPalette(palette);
  }
  if (entry.settings && entry.settings->content) edit->setText(QString::fromUtf8(entry.settings->content));
  return edit;
}

QWidget* MakeButton(const FormEntry& entry, ControlRef control, AdapterEvents& events, QWidget* parent) {
  QAbstractButton* button;
  if (entry.type == TypeCode::RadioButton) {
    // Exclusive, so that a screen reader hears radio buttons of one group;
    // the core still checks and clears them.
    button = new RadioButton(Caption(entry), parent);
    button->setAutoExclusive(true);
    button->setChecked(entry.settings && entry.settings->checked);
  } else {
    auto* push = new QPushButton(Caption(entry), parent);
    push->setAutoDefault(false);  // Enter is the core's: the buttons look alike
    button = push;
  }
  QObject::connect(button, &QAbstractButton::clicked, button, [&events, control] { events.Clicked(control); });
  return button;
}

QWidget* MakeControl(const FormEntry& entry, ControlRef control, AdapterEvents& events, QWidget* window) {
  switch (entry.type) {
    case TypeCode::Label: return new QLabel(Caption(entry), window);
    case TypeCode::Button:
    case TypeCode::RadioButton: return MakeButton(entry, control, events, window);
    case TypeCode::EditBox: return MakeEditBox(entry, control, events, window);
    default: return nullptr;  // the common dialog shows only while it runs
  }
}

// The application's font against the same family at the form's 9 points.
FormScale FontScale() {
  const QFont font = QApplication::font();
  QFont reference = font;
  reference.setPointSizeF(9);
  const QFontMetricsF now(font), then(reference);
  return ScaleFor({now.averageCharWidth(), now.height()}, {then.averageCharWidth(), then.height()});
}

}  // namespace

BuiltForm BuildFormWindow(const Form& form, const std::vector<int>& reading_order, AdapterEvents& events) {
  const FormEntry& own = form.window();
  const FormScale scale = FontScale();
  auto* window = new QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setAcceptDrops(true);  // a file dropped anywhere on it
  window->setWindowTitle(Caption(own));
  const Box client = Scaled(own, scale);
  window->setFixedSize(client.width, client.height);
  window->move(own.left, own.top);
  Mark(window, {form.window_id, -1});

  BuiltForm built{window, {}};
  const auto controls = form.controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const FormEntry& entry = controls[i];
    const ControlRef control{form.window_id, static_cast<int>(i)};
    QWidget* widget = MakeControl(entry, control, events, window);
    if (widget) {
      Mark(widget, control);
      const Box box = Scaled(entry, scale);
      widget->setGeometry(box.left, box.top, box.width, box.height);
      if (!entry.tab_stop()) widget->setFocusPolicy(Qt::NoFocus);
      widget->setVisible(entry.visible());
    }
    built.controls.push_back(widget);
  }
  // A label stands for its control: the relation a screen reader follows
  // from one to the other (the name itself the core gives).
  for (const Labelling& labelling : form.labelling) {
    const int label = form.IndexOf(labelling.label), control = form.IndexOf(labelling.control);
    if (label < 0 || control < 0) continue;
    if (auto* widget = qobject_cast<QLabel*>(built.controls[label])) widget->setBuddy(built.controls[control]);
  }
  QWidget* previous = nullptr;
  for (const int i : reading_order) {
    if (!built.controls[i] || !controls[i].tab_stop()) continue;
    if (previous) QWidget::setTabOrder(previous, built.controls[i]);
    previous = built.controls[i];
  }
  return built;
}

QColor FromColourRef(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

std::optional<ControlRef> ControlOf(const QObject* object) {
  const QVariant window = object ? object->property("corvaneWindow") : QVariant();
  if (!window.isValid()) return std::nullopt;
  return ControlRef{static_cast<std::uint32_t>(window.toULongLong()), object->property("corvaneIndex").toInt()};
}

}  // namespace corvane::qt
