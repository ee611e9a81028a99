#include "runtime/qt/window.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "runtime/qt/accessibility.h"
#include "runtime/qt/input.h"

namespace corvane::qt {

namespace {

// The screen reader's news kept for a look from outside: Qt hands no event
// on where no screen reader listens.
constexpr std::size_t kAnnouncedKept = 16;

}  // namespace

Window::~Window() { delete top_.data(); }

void Window::Adopt(QWidget* top) {
  top_ = top;
  announcer_ = NewAnnouncer(top);
}

void Window::Close() {
  if (closing_) return;
  closing_ = true;
  if (!asking_ && top_) top_->close();  // else the asked close goes through
}

bool Window::CloseAsked(QEvent& event) {
  if (closing_) return false;
  asking_ = true;
  events_.CloseRequested(id_);
  asking_ = false;
  if (closing_) return false;
  event.ignore();
  return true;
}

// Qt says it through the window's announcer, whatever control it is of.
void Window::Announce(std::u16string_view text) {
  if (!announcer_) return;
  qt::Announce(announcer_, QString::fromStdU16String(std::u16string(text)));
  if (announced_.size() == kAnnouncedKept) announced_.pop_front();
  announced_.emplace_back(text);
}

void Window::Post(std::function<void()> task) {
  if (top_) QMetaObject::invokeMethod(top_.data(), std::move(task), Qt::QueuedConnection);
}

bool Window::Input(int index, QWidget* widget, QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress: {
      const auto key = KeyOf(static_cast<QKeyEvent&>(event));
      return key && events_.KeyPressed({id_, index}, *key);
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return Dragged(event);
    case QEvent::MouseButtonRelease:
      // A click on a label or into an edit box goes to the core too, to run
      // whatever the form binds to it; buttons report their own clicks.
      if (static_cast<QMouseEvent&>(event).button() == Qt::LeftButton && index >= 0 &&
          !qobject_cast<QAbstractButton*>(widget))
        events_.Clicked({id_, index});
      return false;
    default:
      return false;
  }
}

// Files dropped anywhere on the window go to the core as the file manager
// listed them; a text dropped on an edit box goes in as the line edit takes it.
bool Window::Dragged(QEvent& event) {
  auto& drop = static_cast<QDropEvent&>(event);
  if (!drop.mimeData()->hasUrls()) return false;
  drop.acceptProposedAction();
  if (event.type() != QEvent::Drop) return true;
  const QByteArray uris = drop.mimeData()->data(QStringLiteral("text/uri-list"));
  events_.DroppedUris(id_, std::string_view(uris.constData(), static_cast<std::size_t>(uris.size())));
  return true;
}

}  // namespace corvane::qt
