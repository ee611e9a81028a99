#include "runtime/core/paste.h"

#include "runtime/words/messages.h"

namespace corvane {

PasteVerdict JudgePaste(std::u16string_view text) {
  while (!text.empty() && text.back() == u'\0') text.remove_suffix(1);
  if (text.find(u'\0') != std::u16string_view::npos) return {std::nullopt, messages::kPasteHasZero};
  return {std::u16string(text), nullptr};
}

std::optional<std::u16string> ClipboardTextToCheck(std::optional<std::u16string_view> whole) {
  if (!whole) return std::nullopt;
  const std::u16string_view text = whole->substr(0, whole->find(u'\0'));
  if (text.empty()) return std::nullopt;
  return std::u16string(text);
}

}  // namespace corvane
