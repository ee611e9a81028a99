#include "runtime/core/digest_on_show.h"

#include "runtime/check/verdict.h"
#include "runtime/core/look.h"
#include "runtime/text/cp936.h"
#include "runtime/text/unicode.h"
#include "runtime/words/check_words.h"
#include "runtime/words/window_words.h"

namespace corvane {

namespace {

Mark MarkOf(Agreement agreement) {
  switch (agreement) {
    case Agreement::Match: return Mark::Match;
    case Agreement::Mismatch: return Mark::Mismatch;
    case Agreement::Unknown:
    case Agreement::Conflict: return Mark::Unknown;
    case Agreement::Unchecked: return Mark::None;
  }
  return Mark::None;
}

}  // namespace

// The digest shows as the program's own text, with the verdict's colour,
// mark and words beside it.
void DigestOnShow::Show(ControlRef box, const std::string& digest, const DigestMade& made) {
  host_.ShowText(box, digest, false);
  const Verdict verdict =
      Judge(made.digests, made.of.subject, made.expected, {Source::Typed, made.beside.get(), made.content.get()});
  words::VerdictWords said = words::ForVerdict(made.of.subject, verdict);
  const bool elsewhere = ShowsAnotherInput(made.of);
  if (elsewhere) said.description = words::OfAnotherInput(said.description);
  const Mark mark = MarkOf(verdict.agreement);
  if (mark == Mark::Match || mark == Mark::Mismatch)
    adapter_.SetTextColour(box, mark == Mark::Match ? look::kMatch : look::kMismatch);
  host_.Describe(box, mark, elsewhere, unicode::Utf8ToUtf16(said.description));
  // The rest (the digests compared, the paths, the cause) is the box's
  // description, where the screen reader and Shift+F1 reach it on request.
  adapter_.Announce(box, unicode::Utf8ToUtf16(words::DigestSaid(digest, said.headline, elsewhere)));
  shown_ = Shown{box, made.of, host_.RadioChecks(box.window), said.description, false};
}

void DigestOnShow::Unshow(ControlRef box) {
  if (shown_ && shown_->box == box) shown_.reset();
}

// A file digested by the name its dialog holds, while the box where that
// name was shown now shows something else (the user typed over it after a
// cancelled dialog).
bool DigestOnShow::ShowsAnotherInput(const Provenance& of) const {
  if (!of.subject.file || !of.origin || of.origin->property != Property::FileName) return false;
  const auto box = inputs_.BoxShowing(of.origin->control, Property::FileName);
  return box && adapter_.IsOpen(box->window) && cp936::FromUtf16(adapter_.Text(*box)) != of.origin->cp936;
}

// The value the origin of a digest's input has now.
std::string DigestOnShow::InputNow(const Origin& origin) const {
  if (!host_.FormOf(origin.control.window) || !adapter_.IsOpen(origin.control.window)) return {};
  if (origin.property == Property::FileName) return dialogs_.NameIn(origin.control);
  return cp936::FromUtf16(adapter_.Text(origin.control));
}

void DigestOnShow::Refresh() {
  if (!shown_ || shown_->stale || !adapter_.IsOpen(shown_->box.window)) return;
  const std::string input_now = shown_->of.origin ? InputNow(*shown_->of.origin) : "";
  const std::string_view input_then = shown_->of.origin ? std::string_view(shown_->of.origin->cp936) : "";
  if (input_now == input_then && host_.RadioChecks(shown_->box.window) == shown_->radios) return;
  shown_->stale = true;
  // Grey, and a sign that says it beside the colour.
  adapter_.SetTextColour(shown_->box, look::kStale);
  host_.Describe(shown_->box, Mark::Stale, false, unicode::Utf8ToUtf16(words::WhenStale(shown_->description)));
}

}  // namespace corvane
