#include "runtime/core/expected_inputs.h"

#include "runtime/core/paste.h"

namespace corvane {

void ExpectedInputs::ProgramWrote(ControlRef box, const Origin* read) {
  by_user_[box] = false;
  if (read) {
    showing_[box] = *read;
  } else {
    showing_.erase(box);
  }
}

void ExpectedInputs::UserWrote(ControlRef box) {
  by_user_[box] = true;
  typed_.erase(box);  // what the box holds now is the user's word
}

std::optional<ControlRef> ExpectedInputs::BoxShowing(ControlRef control, Property property) const {
  for (const auto& [box, origin] : showing_)
    if (origin.control == control && origin.property == property) return box;
  return std::nullopt;
}

std::optional<std::u16string> ExpectedInputs::Pasted(ControlRef control, std::u16string_view text) {
  // A box the user cannot type into takes no paste either, whoever asks.
  if (run_.busy() || !host_.EntryOf(control) || !adapter_.Enabled(control)) return std::nullopt;
  PasteVerdict verdict = JudgePaste(text);
  if (verdict.refusal) host_.ShowMessage(control.window, verdict.refusal, true);
  // What the user pastes as input is no expected digest, should it linger
  // on the clipboard.
  if (verdict.text && control != host_.ResultBox(control.window)) {
    constexpr std::size_t kKept = 8;
    if (pasted_.size() == kKept) pasted_.erase(pasted_.begin());
    pasted_.push_back(*verdict.text);
  }
  return std::move(verdict.text);
}

// What the user wrote in the result box: since the program last wrote
// there, or before, when the program showed its digest over it.
std::optional<std::u16string> ExpectedInputs::TypedIn(ControlRef box) const {
  const auto by_user = by_user_.find(box);
  if (by_user == by_user_.end() || !by_user->second) {
    const auto typed = typed_.find(box);
    return typed == typed_.end() ? std::nullopt : std::optional(typed->second);
  }
  std::u16string text = adapter_.Text(box);
  if (text.empty()) return std::nullopt;
  return text;
}

ExpectationInputs ExpectedInputs::Gather(std::uint32_t window) {
  std::optional<std::u16string> typed;
  if (const auto box = host_.ResultBox(window)) {
    typed = TypedIn(*box);
    if (typed) typed_[*box] = *typed;
  }
  return {std::move(typed), ClipboardTextToCheck(adapter_.ForeignClipboardText()), pasted_};
}

}  // namespace corvane
