// The runtime core's checks of a shown digest: what the digest on show was
// expected to be and whether its input still stands; and files dropped on
// the window or given at start.

#include <filesystem>
#include <utility>

#include "runtime/cp936.h"
#include "runtime/expectation.h"
#include "runtime/messages.h"
#include "runtime/path_text.h"
#include "runtime/runtime_core.h"
#include "runtime/unicode.h"
#include "runtime/uri_list.h"

namespace corvane {

// The user's own text in an edit box takes the ordinary look: a verdict, a
// failure's colour belonged to what the program wrote there.
void RuntimeCore::Edited(ControlRef control) {
  const auto it = windows_.find(control.window);
  if (it == windows_.end() || !EntryOf(control) || writing_) return;
  lineage_.UserWrote(control);
  lineage_.Unshow(control);
  if (it->second.failures[control.index] || ProgressControl(control.window) == control) Undecorate(control);
  it->second.failures[control.index] = false;
  RefreshStale();
}

// ---- A digest on show: what it is of, what it was expected to be

namespace {

constexpr std::uint32_t kMatchColour = 0x008000;     // green
constexpr std::uint32_t kMismatchColour = 0x0000FF;  // red
constexpr std::uint32_t kStaleColour = 0x808080;     // grey

}  // namespace

void RuntimeCore::ShowDigest(ControlRef box, const std::string& digest, const Provenance& of) {
  const std::optional<std::u16string> typed = lineage_.TakeTyped();
  const Provenance shown = of;  // `of` goes with the digest's value, which may be released meanwhile
  ShowText(box, digest, false);
  const std::optional<Expectation> expected =
      FindExpectation(shown.subject, {typed, adapter_.ForeignClipboardText(), pasted_});
  Verdict verdict = Judge(digest, shown.subject, expected);
  const bool elsewhere = ShowsAnotherInput(shown);
  if (elsewhere) verdict.description = std::string(messages::kOtherInput) + "\n" + verdict.description;
  if (verdict.mark != Mark::None)
    adapter_.SetTextColour(box, verdict.mark == Mark::Match ? kMatchColour : kMismatchColour);
  adapter_.Decorate(box, verdict.mark, elsewhere, unicode::Utf8ToUtf16(verdict.description));
  lineage_.Show(ShownDigest{box, shown, RadioChecks(box.window), verdict.description, false});
}

// A file digested by the name its dialog holds, while the box where that
// name was shown now shows something else (the user typed over it after a
// cancelled dialog).
bool RuntimeCore::ShowsAnotherInput(const Provenance& of) const {
  if (!of.subject.file || !of.origin || of.origin->property != Property::FileName) return false;
  const auto box = lineage_.BoxShowing(of.origin->control, Property::FileName);
  return box && adapter_.IsOpen(box->window) && cp936::FromUtf16(adapter_.Text(*box)) != of.origin->cp936;
}

// What the user wrote in the result box since the program last wrote there.
std::optional<std::u16string> RuntimeCore::TypedIn(std::uint32_t window) const {
  const auto box = ProgressControl(window);
  if (!box || !lineage_.WrittenByUser(*box)) return std::nullopt;
  std::u16string text = adapter_.Text(*box);
  if (text.empty()) return std::nullopt;
  return text;
}

// The value the origin of a digest's input has now.
std::string RuntimeCore::InputNow(const Origin& origin) const {
  const auto it = windows_.find(origin.control.window);
  if (it == windows_.end() || !adapter_.IsOpen(origin.control.window)) return {};
  if (origin.property == Property::FileName) {
    const auto name = it->second.file_names.find(origin.control.index);
    return name == it->second.file_names.end() ? std::string() : name->second.cp936;
  }
  return cp936::FromUtf16(adapter_.Text(origin.control));
}

std::vector<bool> RuntimeCore::RadioChecks(std::uint32_t window) const {
  std::vector<bool> checks;
  const auto controls = windows_.at(window).form->controls();
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls[i].type == TypeCode::RadioButton) checks.push_back(adapter_.Checked({window, static_cast<int>(i)}));
  return checks;
}

// A digest whose input no longer stands as it did (another text, another
// file, the other mode) shows greyed out until the next calculation.
void RuntimeCore::RefreshStale() {
  const ShownDigest* shown = lineage_.shown();
  if (!shown || shown->stale || !adapter_.IsOpen(shown->box.window)) return;
  const std::string input = shown->of.origin ? InputNow(*shown->of.origin) : "";
  if (!lineage_.GoStale(input, RadioChecks(shown->box.window))) return;
  adapter_.SetTextColour(shown->box, kStaleColour);
  adapter_.Decorate(shown->box, Mark::None, false,
                    unicode::Utf8ToUtf16(shown->description + "\n" + messages::kStale));
}

// ---- Files dropped on the window, or given at start

// The drop is answered at once; the file is opened once the program that
// dropped it has been told, not while it waits for the whole digest.
void RuntimeCore::Dropped(std::uint32_t window, const std::vector<std::filesystem::path>& paths) {
  if (running_ || !windows_.count(window)) return;
  if (paths.size() != 1) return ShowMessage(window, messages::kDropOneFile, true);
  adapter_.Post(window, [this, window, path = paths.front()] {
    if (!running_ && adapter_.IsOpen(window)) OpenGiven(window, path, Given::Drop);
  });
}

void RuntimeCore::DroppedUris(std::uint32_t window, std::string_view uri_list) {
  if (running_ || !windows_.count(window)) return;
  const DroppedFiles dropped = ParseUriList(uri_list);
  if (dropped.refusal) return ShowMessage(window, dropped.refusal, true);
  std::vector<std::filesystem::path> paths;
  for (const std::string& bytes : dropped.paths) {
#ifdef _WIN32
    paths.push_back(PathOf(std::string_view(bytes)));
#else
    paths.emplace_back(bytes);  // the name's exact bytes, UTF-8 or not
#endif
  }
  Dropped(window, paths);
}

// As the user would: choose the file through the form's file choice, with
// the dialog answered by the path, then press the enter button.
void RuntimeCore::OpenGiven(std::uint32_t window, const std::filesystem::path& path, Given how) {
  const Form& form = *windows_.at(window).form;
  const auto choice = Named(window, form.file_choice);
  const auto enter = Named(window, form.enter_button);
  if (!choice || !enter) return;
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
    return ShowMessage(window, how == Given::Drop ? messages::kDropFolder : messages::kGivenFolder, true);
  given_ = path;
  Clicked(*choice);
  const bool chosen = !std::exchange(given_, std::nullopt);
  if (chosen && adapter_.IsOpen(window)) Clicked(*enter);
}

}  // namespace corvane
