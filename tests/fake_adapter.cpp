#include "tests/fake_adapter.h"

#include <utility>

namespace corvane::testing {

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
  if (answers.empty()) return std::nullopt;
  std::optional<std::u16string> answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

void FakeAdapter::RunPendingEvents() {
  ++events_run;
  if (during_events) during_events();
}

void FakeAdapter::Type(ControlRef control, std::u16string_view text) {
  controls_.at(control).text = text;
  events_->Edited(control);
}

void FakeAdapter::RunPosted() {
  std::vector<Posted> posted = std::exchange(posted_, {});
  for (Posted& one : posted)
    if (IsOpen(one.window)) one.task();
}

}  // namespace corvane::testing
