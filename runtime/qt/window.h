#pragma once
// A top-level window of the Linux program, and what every one of them does
// alike: it asks the core before it closes, says what the core announces
// through a notification of its own, runs the tasks posted to it, and hands
// the core the keys, clicks and dropped files its controls get. What a
// window holds (a form's widgets; a list) is its subclass's, in a file of
// its own. The binding routes each event to the window of the widget it is
// for, by the window id the widget carries.

#include <QHelpEvent>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/core/adapter.h"

namespace corvane::qt {

class Window {
 public:
  Window(std::uint32_t id, AdapterEvents& events) : events_(events), id_(id) {}
  // Its top widget goes with it, if still there.
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  std::uint32_t id() const { return id_; }
  QWidget* top() const { return top_.data(); }
  // Shown, and not closing.
  bool open() const { return top_ && !closing_; }
  virtual QWidget* Widget(int index) const = 0;

  // Closes it; a close it asked the core about goes through by itself.
  void Close();
  // Its frame asks to close: the core decides, and may first stop what
  // runs. True when the event must go no further (the window stays).
  bool CloseAsked(QEvent& event);
  // Input for the window (index -1) or one of its controls, before the
  // widget sees it: true when it must go no further.
  virtual bool Input(int index, QWidget* widget, QEvent& event);
  // A tooltip asked of one of its widgets: true when the window showed it.
  virtual bool Tooltip(int, QWidget*, const QHelpEvent&) { return false; }

  // Says `text` at once, wherever the focus is; the latest few are kept.
  void Announce(std::u16string_view text);
  const std::deque<std::u16string>& announced() const { return announced_; }
  void Post(std::function<void()> task);

 protected:
  // The top widget, made by the subclass: shown, and given its announcer.
  void Adopt(QWidget* top);
  AdapterEvents& events_;

 private:
  bool Dragged(QEvent& event);

  std::uint32_t id_;
  QPointer<QWidget> top_;
  QPointer<QWidget> announcer_;  // what a screen reader hears announced
  std::deque<std::u16string> announced_;
  bool closing_ = false;
  bool asking_ = false;  // its close request is with the core
};

}  // namespace corvane::qt
