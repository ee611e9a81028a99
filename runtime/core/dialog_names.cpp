#include "runtime/core/dialog_names.h"

#include <utility>

#include "runtime/core/file_question.h"
#include "runtime/text/cp936.h"
#include "runtime/text/path_text.h"
#include "runtime/words/window_words.h"

namespace corvane {

bool DialogNames::Show(ControlAddress dialog) {
  const auto control = host_.Find(dialog);
  if (!control || host_.EntryOf(*control)->type != TypeCode::CommonDialog) return false;
  Name& name = names_[*control];
  if (auto given = std::exchange(answer_, std::nullopt)) {
    name = {cp936::FromUtf16(PathText(*given)), std::move(*given)};
    return true;
  }
  const std::optional<std::u16string> chosen = AskForFile(*control, cp936::ToUtf16(name.cp936));
  if (!chosen) return false;  // a cancel leaves the file name as it was
  name = {cp936::FromUtf16(*chosen), std::nullopt};
  return true;
}

Value* DialogNames::Read(ControlRef dialog) const {
  const auto it = names_.find(dialog);
  if (it == names_.end() || it->second.cp936.empty()) return nullptr;
  const Name& name = it->second;
  return Value::NewText(name.cp936, std::make_unique<ReadText>(Origin{dialog, Property::FileName, name.cp936, name.path}));
}

std::string DialogNames::NameIn(ControlRef dialog) const {
  const auto it = names_.find(dialog);
  return it == names_.end() ? std::string() : it->second.cp936;
}

// The dialog takes the focus while it shows; it returns where it was. A
// screen reader then hears which file was chosen, its name first: the
// dialog that said it is gone, and the box that shows it has no focus.
std::optional<std::u16string> DialogNames::AskForFile(ControlRef dialog, const std::u16string& previous) {
  const std::optional<ControlRef> had = adapter_.Focused(dialog.window);
  std::optional<std::u16string> chosen = 
      chooser_ ? chooser_(previous) : adapter_.AskForFile(dialog.window, OpenFileQuestion(previous));
  if (!adapter_.IsOpen(dialog.window)) return chosen;
  if (had) adapter_.SetFocus(*had);
  const auto input = host_.Named(dialog.window, host_.FormOf(dialog.window)->input_box);
  if (chosen && input) adapter_.Announce(*input, words::ChosenFileSaid(*chosen));
  return chosen;
}

}  // namespace corvane
