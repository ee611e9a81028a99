#pragma once
// The binding to Qt 6 Widgets. It keeps the program's windows, each an
// object of its own (a form's window: FormWindow), and watches the
// application's input: each event goes to the window of the widget it is
// for, which hands the core what it gives a meaning to (keys, pastes,
// clicks, drops, close requests); while input is blocked nothing reaches a
// widget. The core's requests go to the window they are for.

#include <QObject>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "runtime/core/adapter.h"
#include "runtime/qt/form_window.h"
#include "runtime/qt/list_window.h"
#include "runtime/qt/window.h"

namespace corvane::qt {

class QtAdapter final : public QObject, public Adapter {
 public:
  QtAdapter();
  ~QtAdapter() override;

  void Attach(AdapterEvents& events) override { events_ = &events; }
  void BuildWindow(const Form& form, const std::vector<int>& reading_order) override;
  void CloseWindow(std::uint32_t window) override;
  bool IsOpen(std::uint32_t window) const override;
  std::u16string Text(ControlRef control) const override;
  void SetText(ControlRef control, std::u16string_view text) override;
  bool Enabled(ControlRef control) const override;
  void SetEnabled(ControlRef control, bool enabled) override;
  bool Checked(ControlRef control) const override;
  void SetChecked(ControlRef control, bool checked) override;
  std::optional<ControlRef> Focused(std::uint32_t window) const override;
  void SetFocus(ControlRef control) override;
  void SetTextColour(ControlRef control, std::optional<std::uint32_t> colour) override;
  void Decorate(ControlRef control, const Decoration& decoration) override;
  void SetHint(ControlRef control, std::u16string_view hint, std::optional<std::uint32_t> colour) override;
  void SetAccessibleName(ControlRef control, std::u16string_view name) override;
  void Announce(ControlRef control, std::u16string_view text) override;
  void ShowHelp(ControlRef control, std::u16string_view text) override;
  std::optional<std::u16string> ForeignClipboardText() const override;
  std::optional<std::u16string> AskForFile(std::uint32_t window, const FileQuestion& question) override;
  // Qt gives a window no menu of the system's to add to; Linux's offers are
  // the package's.
  void SetWindowMenu(std::uint32_t, const std::vector<WindowMenuItem>&) override {}
  void BlockInput(bool blocked) override { blocked_ = blocked; }
  void RunPendingEvents() override;
  void Post(std::uint32_t window, std::function<void()> task) override;
  void RunLoop() override;
  std::unique_ptr<ListWindow> OpenListWindow(const ListWindowLook& look, ListWindowEvents& events) override {
    return qt::OpenListWindow(look, events, &last_list_);
  }
  void Exit(int status) override;

  QWidget* Window(std::uint32_t window) const;
  QWidget* Widget(ControlRef control) const;
  // What the window's screen reader was told (the latest few), for a look
  // from outside: Qt hands no event on where no screen reader listens.
  const std::deque<std::u16string>& Announced(std::uint32_t window) const;
  // The list window opened last, while its widget lives.
  ListWidget* LastList() const { return last_list_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The window of that id while it has its widgets (closing or not), the
  // same while open, and the same if it was built from a form.
  qt::Window* Lookup(std::uint32_t window) const;
  qt::Window* Find(std::uint32_t window) const;
  FormWindow* FindForm(std::uint32_t window) const;
  bool Blocked(QObject* watched, QEvent* event);

  AdapterEvents* events_ = nullptr;
  std::map<std::uint32_t, std::unique_ptr<qt::Window>> windows_;
  bool blocked_ = false;
  QPointer<ListWidget> last_list_;
};

}  // namespace corvane::qt
