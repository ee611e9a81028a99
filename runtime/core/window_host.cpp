#include "runtime/core/window_host.h"

#include <algorithm>
#include <utility>

#include "runtime/core/look.h"
#include "runtime/core/reading_order.h"
#include "runtime/text/cp936.h"
#include "runtime/text/unicode.h"
#include "runtime/words/messages.h"

namespace corvane {

namespace {

const char* Words(HandlerFailure failure) {
  switch (failure) {
    case HandlerFailure::OutOfMemory: return messages::kOutOfMemory;
    case HandlerFailure::OutOfResources: return messages::kOutOfResources;
    case HandlerFailure::Internal: return messages::kInternalError;
  }
  return messages::kInternalError;
}

}  // namespace

WindowHost::WindowHost(std::span<const Form* const> forms, Adapter& adapter, Run& run)
    : forms_(forms), adapter_(adapter), run_(run) {}

// ---- Windows

bool WindowHost::Load(std::uint32_t window_id) {
  const auto form = std::find_if(forms_.begin(), forms_.end(), [&](const Form* f) { return f->window_id == window_id; });
  if (form == forms_.end() || windows_.count(window_id)) return false;
  windows_[window_id] = WindowState{*form, {}, {}};
  adapter_.BuildWindow(**form, ReadingOrder(**form));
  NameByLabels(window_id);
  if (const auto box = ResultBox(window_id))
    adapter_.SetHint(*box, unicode::Utf8ToUtf16(messages::kExpectedHint), OrdinaryColour(*box, look::kHint));
  // The first key the user presses goes where the form says, never to a
  // button that it would press.
  if (const auto input = Named(window_id, (*form)->input_box)) adapter_.SetFocus(*input);
  NameTheInput(window_id);
  return true;
}

// A label names the control it stands for, whatever a toolkit would make of
// it (Windows names a box by the label created before it).
void WindowHost::NameByLabels(std::uint32_t window) {
  for (const Labelling& labelling : windows_.at(window).form->labelling) {
    const auto label = Named(window, labelling.label), control = Named(window, labelling.control);
    const KindSettings* settings = label ? EntryOf(*label)->settings : nullptr;
    if (control && settings && settings->caption)
      adapter_.SetAccessibleName(*control, unicode::Utf8ToUtf16(settings->caption));
  }
}

void WindowHost::Close(std::uint32_t window) {
  if (adapter_.IsOpen(window)) adapter_.CloseWindow(window);
}

bool WindowHost::AnyOpen() const {
  return std::any_of(windows_.begin(), windows_.end(), [this](const auto& w) { return adapter_.IsOpen(w.first); });
}

// ---- Controls

const Form* WindowHost::FormOf(std::uint32_t window) const {
  const auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : it->second.form;
}

std::optional<ControlRef> WindowHost::Named(std::uint32_t window, const char* name) const {
  const Form* form = FormOf(window);
  const int index = form && name ? form->IndexOf(name) : -1;
  if (index < 0) return std::nullopt;
  return ControlRef{window, index};
}

std::optional<ControlRef> WindowHost::Find(ControlAddress control) const {
  const Form* form = FormOf(control.window);
  if (!form) return std::nullopt;
  const auto controls = form->controls();
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i].id == control.control) return ControlRef{control.window, static_cast<int>(i)};
  return std::nullopt;
}

const FormEntry* WindowHost::EntryOf(ControlRef control) const {
  const Form* form = FormOf(control.window);
  if (!form || control.index < 0) return nullptr;
  const auto controls = form->controls();
  return static_cast<std::size_t>(control.index) < controls.size() ? &controls[control.index] : nullptr;
}

std::optional<ControlRef> WindowHost::ResultBox(std::uint32_t window) const {
  const Form* form = FormOf(window);
  if (!form) return std::nullopt;
  const auto controls = form->controls();
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i].settings && controls[i].settings->shows_progress) return ControlRef{window, static_cast<int>(i)};
  return std::nullopt;
}

std::vector<bool> WindowHost::RadioChecks(std::uint32_t window) const {
  std::vector<bool> checks;
  const auto controls = FormOf(window)->controls();
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i].type == TypeCode::RadioButton) checks.push_back(adapter_.Checked({window, static_cast<int>(i)}));
  return checks;
}

// ---- Properties

Result WindowHost::Read(ControlRef control, Property property) const {
  const FormEntry* entry = EntryOf(control);
  if (!entry) return {};
  switch (property) {
    case Property::Checked: return {entry->type == TypeCode::RadioButton && adapter_.Checked(control) ? 1 : 0, nullptr};
    case Property::Disabled:
      return {entry->type != TypeCode::CommonDialog && !adapter_.Enabled(control) ? 1 : 0, nullptr};
    case Property::Content: {
      if (entry->type != TypeCode::EditBox) return {};
      const std::string text = cp936::FromUtf16(adapter_.Text(control));
      return {0, Value::NewText(text, std::make_unique<ReadText>(Origin{control, property, text, std::nullopt}))};
    }
    case Property::FileName: break;  // the dialogs' own
  }
  return {};
}

void WindowHost::Write(ControlRef control, Property property, std::int32_t integer) {
  const FormEntry* entry = EntryOf(control);
  if (!entry || entry->type == TypeCode::CommonDialog) return;
  if (property == Property::Disabled) {
    // A control that loses its focus as it is disabled hands it to the box
    // where the digest and its verdict show, never to nothing: a window
    // without a focused control takes no Esc, and Tab goes nowhere.
    const bool had_focus = integer != 0 && adapter_.Focused(control.window) == control;
    adapter_.SetEnabled(control, integer == 0);
    const auto box = ResultBox(control.window);
    if (had_focus && box && box != control && adapter_.Enabled(*box)) adapter_.SetFocus(*box);
  }
  if (property == Property::Checked && entry->type == TypeCode::RadioButton) adapter_.SetChecked(control, integer == 1);
}

// A box with a background of its own (the form's white) gets colours that
// read on it whatever the system's palette; another, the palette's.
std::optional<std::uint32_t> WindowHost::OrdinaryColour(ControlRef control, std::uint32_t on_background) const {
  const KindSettings* settings = EntryOf(control)->settings;
  return settings && settings->background ? std::optional(on_background) : std::nullopt;
}

void WindowHost::ShowText(ControlRef control, const std::string& cp936, bool failure, const Origin* read) {
  const KindSettings* settings = EntryOf(control)->settings;
  const bool alert = failure && settings && settings->failure_colour;
  windows_.at(control.window).failures[control.index] = alert;
  if (hooks_.program_wrote) hooks_.program_wrote(control, read);
  Describe(control, Mark::None, false, {});
  adapter_.SetTextColour(control, alert ? settings->failure_colour : OrdinaryColour(control, look::kText));
  writing_ = true;
  adapter_.SetText(control, cp936::ToUtf16(cp936));
  writing_ = false;
  if (failure) adapter_.Announce(control, cp936::ToUtf16(cp936));  // said aloud: it takes the digest's place
}

void WindowHost::ShowMessage(std::uint32_t window, const char* utf8, bool failure) {
  if (const auto box = ResultBox(window); box && adapter_.IsOpen(window)) ShowText(*box, cp936::FromUtf8(utf8), failure);
}

void WindowHost::Describe(ControlRef control, Mark mark, bool warning, std::u16string description) {
  adapter_.Decorate(control, {mark, unicode::Utf8ToUtf16(look::WordsOf(mark)), warning,
                              warning ? unicode::Utf8ToUtf16(messages::kWarningOtherFile) : u"", description});
  windows_.at(control.window).described[control.index] = std::move(description);
}

void WindowHost::Undecorate(ControlRef box) {
  Describe(box, Mark::None, false, {});
  adapter_.SetTextColour(box, OrdinaryColour(box, look::kText));
}

void WindowHost::NameTheInput(std::uint32_t window) {
  const Form& form = *FormOf(window);
  const auto input = Named(window, form.input_box);
  const auto choice = Named(window, form.file_choice);
  if (!input || !adapter_.IsOpen(window)) return;
  const bool file = choice && adapter_.Checked(*choice);
  adapter_.SetAccessibleName(*input, unicode::Utf8ToUtf16(file ? messages::kInputNameFile : messages::kInputNameText));
}

// ---- What the user does

void WindowHost::Clicked(ControlRef control) {
  const FormEntry* entry = EntryOf(control);
  if (!entry) return;
  if (run_.digesting()) {
    // Only the window's cancel button reaches it: it stops the digest.
    if (control == Named(control.window, FormOf(control.window)->cancel_button)) run_.Cancel();
    return;
  }
  if (run_.busy()) return;  // one handler at a time, each to completion
  if (entry->type == TypeCode::RadioButton) CheckInGroup(control);
  if (const Handler handler = entry->HandlerFor(kClickEvent)) Dispatch(control, handler);
}

// The radio buttons of a window form one group: the clicked one is checked
// and the others cleared, before its handler runs.
void WindowHost::CheckInGroup(ControlRef radio) {
  const auto controls = FormOf(radio.window)->controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].type != TypeCode::RadioButton) continue;
    const ControlRef other{radio.window, static_cast<int>(i)};
    adapter_.SetChecked(other, other == radio);
  }
}

void WindowHost::Dispatch(ControlRef control, Handler handler) {
  if (const std::optional<HandlerFailure> failure = run_.Dispatch(control.window, handler))
    ShowMessage(control.window, Words(*failure), true);
  if (const auto window = run_.TakeCloseAfter()) Close(*window);
  if (adapter_.IsOpen(control.window)) NameTheInput(control.window);
  if (hooks_.settled) hooks_.settled();
}

bool WindowHost::KeyPressed(ControlRef control, Key key) {
  if (run_.digesting()) {
    if (key == Key::Escape) run_.Cancel();
    return true;  // no key reaches a control meanwhile
  }
  const FormEntry* entry = EntryOf(control);
  if (run_.busy() || !entry) return false;
  if (key == Key::Help) {
    // What the control says of its content (a digest's verdict), where the
    // keyboard reaches it: not only in a tooltip for the mouse.
    const std::u16string& words = windows_.at(control.window).described[control.index];
    if (words.empty()) return false;
    adapter_.ShowHelp(control, words);
    return true;
  }
  const bool button = entry->type == TypeCode::Button || entry->type == TypeCode::RadioButton;
  if (button && (key == Key::Enter || key == Key::Space)) {
    Clicked(control);
    return true;
  }
  if (entry->type == TypeCode::EditBox && key == Key::Enter) {
    if (const auto target = Named(control.window, FormOf(control.window)->enter_button)) Clicked(*target);
    return true;
  }
  return false;
}

// The user's own text in an edit box takes the ordinary look: a verdict, a
// failure's colour belonged to what the program wrote there.
void WindowHost::Edited(ControlRef control) {
  if (!EntryOf(control) || writing_) return;
  if (hooks_.user_wrote) hooks_.user_wrote(control);
  bool& failure = windows_.at(control.window).failures[control.index];
  if (failure || ResultBox(control.window) == control) Undecorate(control);
  failure = false;
  if (hooks_.settled) hooks_.settled();
}

void WindowHost::CloseRequested(std::uint32_t window) {
  // A digest stops first; the window closes once its handler is through.
  if (run_.busy()) return run_.CloseAfter(window);
  Close(window);
}

}  // namespace corvane
