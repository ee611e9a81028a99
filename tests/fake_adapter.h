#pragma once
// A binding without a toolkit, for the core's parts' own tests: it builds a
// window from its form as a set of controls in memory, keeps their texts,
// checks, focus, colours and decorations, records what a screen reader
// would be told, and reports edits as a toolkit does (the program's own
// too). The test plays the user through it.

#include <chrono>
#include <deque>
#include <memory>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/adapter.h"

namespace corvane::testing {

// A list window the fake opened: what the core drew in it, as a recording.
struct FakeList {
  ListWindowLook look;
  ListWindowEvents* events = nullptr;  // null once the window is gone
  std::size_t rows = 0;
  int redraws = 0;
  std::u16string summary, progress;
  bool failure = false;
  std::u16string captions[kListButtons];
  bool enabled[kListButtons] = {true, true, true, true};
  // The save dialog: what it was asked, and its answers to come (none left: a cancel).
  std::vector<SaveQuestion> save_questions;
  std::vector<std::optional<std::filesystem::path>> save_answers;
  std::vector<std::u16string> announced;
  std::vector<std::size_t> selected;
  std::optional<std::u16string> clipboard;
  std::optional<std::chrono::milliseconds> ticks;  // while ticking, how often

  bool open() const { return events != nullptr; }
  // A row's cells as the view would draw them.
  std::vector<std::u16string> Row(std::size_t row) const;
  // Ticks until the run is over (the Stop button greys out), or `limit` has passed.
  void TickUntilDone(std::chrono::milliseconds limit = std::chrono::seconds(20));
};

class FakeAdapter final : public Adapter {
 public:
  struct Control {
    std::u16string text;
    bool enabled = true;
    bool checked = false;
    std::optional<std::uint32_t> colour;
    Mark mark = Mark::None;
    bool warning = false;
    std::u16string description;
    std::u16string mark_words;
    std::u16string hint;
    std::u16string accessible_name;
  };

  void Attach(AdapterEvents& events) override { events_ = &events; }
  void BuildWindow(const Form& form, const std::vector<int>& reading_order) override;
  void CloseWindow(std::uint32_t window) override { open_.erase(window); }
  bool IsOpen(std::uint32_t window) const override { return open_.count(window) != 0; }

  std::u16string Text(ControlRef control) const override { return controls_.at(control).text; }
  void SetText(ControlRef control, std::u16string_view text) override;
  bool Enabled(ControlRef control) const override { return controls_.at(control).enabled; }
  void SetEnabled(ControlRef control, bool enabled) override;
  bool Checked(ControlRef control) const override { return controls_.at(control).checked; }
  void SetChecked(ControlRef control, bool checked) override { controls_.at(control).checked = checked; }
  std::optional<ControlRef> Focused(std::uint32_t window) const override;
  void SetFocus(ControlRef control) override { focus_ = control; }
  void SetTextColour(ControlRef control, std::optional<std::uint32_t> colour) override {
    controls_.at(control).colour = colour;
  }
  void Decorate(ControlRef control, const Decoration& decoration) override;
  void SetHint(ControlRef control, std::u16string_view hint, std::optional<std::uint32_t>) override {
    controls_.at(control).hint = hint;
  }
  void SetAccessibleName(ControlRef control, std::u16string_view name) override {
    controls_.at(control).accessible_name = name;
  }
  void Announce(ControlRef, std::u16string_view text) override { announced.emplace_back(text); }
  void ShowHelp(ControlRef, std::u16string_view text) override { help.emplace_back(text); }
  std::optional<std::u16string> ForeignClipboardText() const override { return clipboard; }
  void SetWindowMenu(std::uint32_t, const std::vector<WindowMenuItem>& items) override { menu = items; }
  std::optional<std::u16string> AskForFile(std::uint32_t, const FileQuestion& question) override;
  void BlockInput(bool blocked) override { blocks.push_back(blocked); }
  void RunPendingEvents() override;
  void Post(std::uint32_t window, std::function<void()> task) override { posted_.push_back({window, std::move(task)}); }
  void RunLoop() override { ++loops; }
  std::unique_ptr<ListWindow> OpenListWindow(const ListWindowLook& look, ListWindowEvents& events) override;
  void Exit(int status) override { exits.push_back(status); }

  // ---- The user's side
  Control& At(ControlRef control) { return controls_.at(control); }
  // Types into an edit box: its text changes, and the core hears of it.
  void Type(ControlRef control, std::u16string_view text);
  // Runs the tasks posted, as the event loop would.
  void RunPosted();

  std::optional<std::u16string> clipboard;
  // The file dialog's answers, in turn (nullopt: a cancel), and what it was asked.
  std::deque<std::optional<std::u16string>> answers;
  std::vector<FileQuestion> dialogs_shown;
  // Each window's controls as they were created, by the window's id.
  std::map<std::uint32_t, std::vector<int>> orders;
  // What runs each time the core lets the window's events run (a digest's wait).
  std::function<void()> during_events;
  int events_run = 0;
  std::vector<std::u16string> announced, help;
  std::vector<bool> blocks;
  std::vector<WindowMenuItem> menu;
  int loops = 0;
  std::vector<int> exits;
  // Every list window opened, in turn (closed ones too).
  std::vector<std::shared_ptr<FakeList>> lists;

 private:
  AdapterEvents* events_ = nullptr;
  std::map<ControlRef, Control> controls_;
  std::map<std::uint32_t, bool> open_;
  std::optional<ControlRef> focus_;
  struct Posted {
    std::uint32_t window;
    std::function<void()> task;
  };
  std::vector<Posted> posted_;
};

}  // namespace corvane::testing
