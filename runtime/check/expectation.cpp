#include "runtime/check/expectation.h"

#include <algorithm>

#include "runtime/check/written_value.h"
#include "runtime/text/cp936.h"
#include "runtime/text/path_text.h"
#include "runtime/text/unicode.h"

namespace corvane {

namespace {

// A digest, a checksum line or a tool's output is far shorter: a longer clipboard is not read.
constexpr std::size_t kClipboardLimit = 64 << 10;

// How a name in a value someone wrote stands to the subject: a text is "-"
// (as the sum tools name their input) or OpenSSL's "stdin"; a file's name
// matches as a list's does in the file's folder, but a folder before it
// (`sub\hello.txt`, `C:\elsewhere\hello.txt`) is another file's, and a path
// a console cut short ("C:\Users\me\Downl...") matches the file's as far as
// it goes.
class PastedNames {
 public:
  PastedNames(const Subject& subject, const std::vector<std::string>& folder)
      : subject_(subject),
        path_(subject.file ? PathUtf8(subject.FilePath()) : std::string()),
        matcher_(subject.file ? PathUtf8(subject.FilePath().parent_path()) : std::string(), path_, kFoldCase, folder) {}

  NameMatch Match(const std::string& listed) const {
    if (!subject_.file) return listed == "-" || listed == "stdin" ? NameMatch::Same : NameMatch::None;
    for (const std::string_view cut : {"...", "\xE2\x80\xA6"}) {
      if (!listed.ends_with(cut)) continue;
      const std::string start = listed.substr(0, listed.size() - cut.size());
      const std::size_t folder_end = path_.find_last_of("/\\");
      const bool reaches_name = folder_end == std::string::npos || start.size() > folder_end + 1;
      return reaches_name && Comparable(path_).starts_with(Comparable(start)) ? NameMatch::Same : NameMatch::None;
    }
    const NameMatch match = matcher_.Match(listed);
    return match == NameMatch::OtherFolder ? NameMatch::None : match;
  }

 private:
  static std::string Comparable(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return kFoldCase ? LowerAscii(text) : text;
  }

  const Subject& subject_;
  std::string path_;
  NameMatcher matcher_;
};

// What a value someone wrote says of the subject: its digests, or why it
// gives none.
Expectation FromWritten(const WrittenValue& value, Source source, const Subject& subject, const PastedNames& names) {
  Expectation expectation{source, {}, {}, {}};
  std::vector<std::string> others;      // the files it names instead
  std::optional<ValueProblem> problem;  // of a value for the subject
  for (const Found& found : value.found) {
    if (found.name) {
      const NameMatch match = names.Match(*found.name);
      if (match == NameMatch::None) {
        others.push_back(*found.name);
        continue;
      }
      if (match == NameMatch::OtherCase) expectation.notes.push_back({Finding::Kind::OtherCase, {}, *found.name});
    }
    if (!found.digest) {
      if (!problem) problem = found.problem;
      continue;
    }
    auto same = std::find_if(expectation.digests.begin(), expectation.digests.end(),
                             [&](const ExpectedDigest& d) { return d.digest.algorithm == found.digest->algorithm; });
    if (same == expectation.digests.end()) {
      expectation.digests.push_back({*found.digest, {}, {}});
    } else if (same->digest.hex != found.digest->hex) {
      return {source, {}, Finding{.kind = Finding::Kind::TwoValues, .algorithm = found.digest->algorithm}, {}};
    }
  }
  if (!expectation.digests.empty()) {
    if (problem) expectation.notes.push_back({.kind = Finding::Kind::AnotherValue, .problem = problem});
    return expectation;
  }
  if (problem) return {source, {}, Finding{.kind = Finding::Kind::Value, .problem = problem}, {}};
  if (!others.empty()) {
    // The file by its name; a text by none.
    return {source, {},
            Finding{.kind = Finding::Kind::NamesAnother,
                    .name = others.front(),
                    .file = subject.file ? subject.ListedName() : std::string()},
            {}};
  }
  return {source, {}, Finding{.kind = Finding::Kind::Value, .problem = value.problem}, {}};
}

// Every digest the lists beside the file give for it, each list's.
std::vector<ExpectedDigest> Listed(const Beside& beside) {
  std::vector<ExpectedDigest> digests;
  for (const ListBeside& list : beside.lists)
    for (const WrittenDigest& digest : list.listing.digests) digests.push_back({digest, list.path_utf8, list.name});
  return digests;
}

// What the lists beside say that cannot be checked.
std::vector<Finding> ListNotes(const Beside& beside) {
  std::vector<Finding> notes;
  for (const ListBeside& list : beside.lists) {
    if (list.listing.conflict) notes.push_back({.kind = Finding::Kind::ListConflict, .list = list.name});
    for (const ListNote& note : list.listing.notes)
      notes.push_back({.kind = Finding::Kind::ListSays, .list = list.name, .note = note});
  }
  for (const std::string& name : beside.too_large) notes.push_back({.kind = Finding::Kind::TooLarge, .list = name});
  return notes;
}

std::optional<Expectation> FromLists(const Beside& beside) {
  for (const ListBeside& list : beside.lists)
    if (list.listing.conflict)
      return Expectation{Source::ChecksumFile, {}, Finding{.kind = Finding::Kind::ListConflict, .list = list.name}, {}};
  std::vector<ExpectedDigest> digests = Listed(beside);
  if (!digests.empty()) return Expectation{Source::ChecksumFile, std::move(digests), {}, {}};
  // A list that names the file, but with nothing to check it by, says why.
  for (const ListBeside& list : beside.lists)
    if (list.listing.unusable)
      return Expectation{
          Source::ChecksumFile, {}, Finding{.kind = Finding::Kind::ListSays, .list = list.name, .note = list.listing.notes.front()}, {}};
  return std::nullopt;
}

// A digest copied and pasted into the input box, and still on the
// clipboard, would be checked against itself.
bool IsTheInput(const std::u16string& clipboard, const WrittenValue& value, const Subject& subject,
                const std::vector<std::u16string>& pasted) {
  std::vector<std::string> hexes;
  for (const Found& found : value.found)
    if (found.digest) hexes.push_back(found.digest->hex);
  if (!subject.file) {
    const std::string input = LowerAscii(cp936::ToUtf8(subject.cp936));
    if (std::any_of(hexes.begin(), hexes.end(), [&](const std::string& hex) { return input.find(hex) != std::string::npos; }))
      return true;
  }
  return std::any_of(pasted.begin(), pasted.end(), [&](const std::u16string& text) {
    if (text == clipboard) return true;
    const WrittenValue other = ReadWrittenValue(unicode::Utf16ToUtf8(text));
    return std::any_of(other.found.begin(), other.found.end(), [&](const Found& found) {
      return found.digest && std::find(hexes.begin(), hexes.end(), found.digest->hex) != hexes.end();
    });
  });
}

}  // namespace

std::optional<Expectation> FindExpectation(const Subject& subject, const ExpectationInputs& inputs,
                                           const Beside& beside) {
  const PastedNames names(subject, beside.folder);
  std::optional<Expectation> found;
  if (inputs.typed)
    found = FromWritten(ReadWrittenValue(unicode::Utf16ToUtf8(*inputs.typed)), Source::Typed, subject, names);
  if (!found) found = FromLists(beside);
  if (!found && inputs.clipboard && inputs.clipboard->size() <= kClipboardLimit) {
    // The clipboard holds whatever was copied last: only a digest for this input counts.
    const WrittenValue value = ReadWrittenValue(unicode::Utf16ToUtf8(*inputs.clipboard));
    Expectation clipboard = FromWritten(value, Source::Clipboard, subject, names);
    if (!clipboard.problem && !IsTheInput(*inputs.clipboard, value, subject, inputs.pasted))
      found = std::move(clipboard);
  }
  const std::vector<Finding> notes = ListNotes(beside);
  if (!found && !notes.empty()) found = Expectation{Source::ChecksumFile, {}, {}, {}};  // words alone
  if (!found) return std::nullopt;
  if (found->source != Source::ChecksumFile) found->beside = Listed(beside);
  // A note that says what the problem says is said once, as the problem.
  for (const Finding& note : notes)
    if (note != found->problem) found->notes.push_back(note);
  return found;
}

std::vector<Algorithm> AlgorithmsWanted(const std::optional<Expectation>& expectation) {
  std::vector<Algorithm> wanted;
  if (!expectation) return wanted;
  for (const auto* digests : {&expectation->digests, &expectation->beside})
    for (const ExpectedDigest& expected : *digests)
      if (expected.digest.algorithm != Algorithm::Md5 &&
          std::find(wanted.begin(), wanted.end(), expected.digest.algorithm) == wanted.end())
        wanted.push_back(expected.digest.algorithm);
  return wanted;
}

}  // namespace corvane
