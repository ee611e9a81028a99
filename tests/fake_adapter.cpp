/*
 * Gives the fake the behaviour that is more than storing a field: it builds controls from a form,
 * reports the program's own edits, hands out queued dialog answers, runs posted tasks and opens
 * list windows. Each list window is a FakeListWindow that writes what the core sends into a
 * FakeList. That FakeList is shared with lists, so the recording outlives the window.
 */
#include "tests/fake_adapter.h"

#include <thread>
#include <utility>

namespace corvane::testing {

// Controls are keyed by window id and index in form.controls(). Only the checked state comes from
// the form; all other fields start at Control's defaults.
void FakeAdapter::BuildWindow(const Form& form, const std::vector<int>& reading_order) {
  orders[form.window_id] = reading_order;
  open_[form.window_id] = true;
  for (std::size_t i = 0; i < form.controls().size(); ++i) {
    const FormEntry& entry = form.controls()[i];
    Control control;
    if (entry.settings) control.checked = entry.settings->checked;
    controls_[{form.window_id, static_cast<int>(i)}] = control;
  }
}

void FakeAdapter::SetText(ControlRef control, std::u16string_view text) {
  controls_.at(control).text = text;
  if (events_) events_->Edited(control);  // as the toolkits report the program's own changes too
}

void FakeAdapter::SetEnabled(ControlRef control, bool enabled) {
  controls_.at(control).enabled = enabled;
  if (!enabled && focus_ == control) focus_.reset();  // a disabled control keeps no focus
}

std::optional<ControlRef> FakeAdapter::Focused(std::uint32_t window) const {
  // Only one focus is kept across all windows, so asking of any other window gives nullopt.
  return focus_ && focus_->window == window ? focus_ : std::nullopt;
}

void FakeAdapter::Decorate(ControlRef control, const Decoration& decoration) {
  Control& c = controls_.at(control);
  c.mark = decoration.mark;
  c.mark_words = decoration.mark_words;
  c.warning = decoration.warning;
  c.description = decoration.description;
}

std::optional<std::u16string> FakeAdapter::AskForFile(std::uint32_t, const FileQuestion& question) {
  dialogs_shown.push_back(question);
  // Every question is recorded first; an empty queue answers as a cancel.
  if (answers.empty()) return std::nullopt;
  std::optional<std::u16string> answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

void FakeAdapter::RunPendingEvents() {
  ++events_run;
  // The hook lets a test act as the user while a digest waits.
  if (during_events) during_events();
}

void FakeAdapter::Type(ControlRef control, std::u16string_view text) {
  controls_.at(control).text = text;
  events_->Edited(control);
}

void FakeAdapter::RunPosted() {
  // The queue is taken out before it runs, so tasks posted by these tasks wait for the next call;
  // tasks for windows closed since are dropped unrun.
  std::vector<Posted> posted = std::exchange(posted_, {});
  for (Posted& one : posted)
    if (IsOpen(one.window)) one.task();
}

namespace {

class FakeListWindow final : public ListWindow {
 public:
  explicit FakeListWindow(std::shared_ptr<FakeList> list) : list_(std::move(list)) {
    for (std::size_t i = 0; i < kListButtons && i < list_->look.buttons.size(); ++i)
      list_->captions[i] = list_->look.buttons[i];
  }
  // Clearing events makes open() false and ends TickUntilDone, while the test's shared_ptr keeps
  // the recording readable.
  ~FakeListWindow() override { list_->events = nullptr; }
  void SetRowCount(std::size_t rows) override { list_->rows = rows; }
  void Redraw() override { ++list_->redraws; }
  void SetSummary(std::u16string_view text, bool failure) override {
    list_->summary = text;
    list_->failure = failure;
  }
  void SetProgress(std::u16string_view text) override { list_->progress = text; }
  void SetButton(ListButton button, std::u16string_view caption, bool enabled) override {
    list_->captions[static_cast<std::size_t>(button)] = caption;
    list_->enabled[static_cast<std::size_t>(button)] = enabled;
  }
  void Announce(std::u16string_view text) override { list_->announced.emplace_back(text); }
  std::vector<std::size_t> SelectedRows() const override { return list_->selected; }
  void PutOnClipboard(std::u16string_view text) override { list_->clipboard = std::u16string(text); }
  std::optional<std::filesystem::path> AskSavePath(const SaveQuestion& question) override {
    list_->save_questions.push_back(question);
    if (list_->save_answers.empty()) return std::nullopt;
    std::optional<std::filesystem::path> answer = list_->save_answers.front();
    list_->save_answers.erase(list_->save_answers.begin());
    return answer;
  }
  void StartTicks(std::chrono::milliseconds every) override { list_->ticks = every; }
  void StopTicks() override { list_->ticks.reset(); }

 private:
  std::shared_ptr<FakeList> list_;
};

}  // namespace

std::vector<std::u16string> FakeList::Row(std::size_t row) const {
  std::vector<std::u16string> cells;
  // This holds only while the window is open, since events is null afterwards.
  for (std::size_t column = 0; column < look.columns.size(); ++column) cells.push_back(events->Cell(row, column));
  return cells;
}

void FakeList::TickUntilDone(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // Ends when the window closes, when StopTicks resets ticks, or at the deadline; with a 5 ms
  // sleep per round, 20 s allows about 4000 ticks.
  while (open() && ticks && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    events->Tick();
  }
}

std::unique_ptr<ListWindow> FakeAdapter::OpenListWindow(const ListWindowLook& look, ListWindowEvents& events) {
  auto list = std::make_shared<FakeList>();
  list->look = look;
  list->events = &events;
  lists.push_back(list);
  return std::make_unique<FakeListWindow>(list);
}

}  // namespace corvane::testing
