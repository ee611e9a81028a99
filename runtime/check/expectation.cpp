#include "runtime/check/expectation.h"

#include <algorithm>

#include "runtime/check/checksum_lookup.h"
#include "runtime/check/written_value.h"
#include "runtime/text/cp936.h"
#include "runtime/text/path_text.h"
#include "runtime/text/unicode.h"

namespace corvane {

namespace {

// A digest, or one checksum line, is far shorter: a longer clipboard is not read.
constexpr std::size_t kClipboardLimit = 64 << 10;

std::string FileNameOf(const std::string& utf8_path) {
  const std::size_t slash = utf8_path.find_last_of("/\\");
  return slash == std::string::npos ? utf8_path : utf8_path.substr(slash + 1);
}

// The digests of lines that name the subject: the file by its name, a text
// as "-".
std::vector<ExpectedDigest> NamingTheSubject(const std::vector<ChecksumLine>& lines, const Subject& subject) {
  std::vector<ExpectedDigest> digests;
  for (const ChecksumLine& line : lines) {
    const bool names = subject.file ? FileNameOf(line.name) == subject.ListedName() : line.name == "-";
    const bool known = std::any_of(digests.begin(), digests.end(),
                                   [&](const ExpectedDigest& d) { return d.digest.algorithm == line.digest.algorithm; });
    if (names && !known) digests.push_back({line.digest, {}});
  }
  return digests;
}

// What a value someone wrote says of the subject: its digests, or why it
// gives none.
Expectation FromWritten(const WrittenValue& value, Source source, const Subject& subject) {
  if (!value.problem.empty()) return {source, {}, value.problem, {}};
  if (value.digest) return {source, {{*value.digest, {}}}, {}, {}};
  std::vector<ExpectedDigest> digests = NamingTheSubject(value.lines, subject);
  if (!digests.empty()) return {source, std::move(digests), {}, {}};
  const std::string listed = value.lines.front().name;
  return {source, {}, "这一行列出的是“" + listed + "”，不是“" + subject.ListedName() + "”", {}};
}

// The MD5 and the strongest of the others, each the first found in the
// lists' order.
std::vector<ExpectedDigest> Strongest(const std::vector<ListBeside>& lists) {
  std::optional<ExpectedDigest> md5, other;
  for (const ListBeside& list : lists) {
    for (const WrittenDigest& digest : list.listing.digests) {
      std::optional<ExpectedDigest>& slot = digest.algorithm == Algorithm::Md5 ? md5 : other;
      if (!slot || Stronger(digest.algorithm, slot->digest.algorithm)) slot = ExpectedDigest{digest, list.path_utf8};
    }
  }
  std::vector<ExpectedDigest> digests;
  for (const auto& slot : {md5, other})
    if (slot) digests.push_back(*slot);
  return digests;
}

std::optional<Expectation> FromLists(const std::vector<ListBeside>& lists) {
  for (const ListBeside& list : lists)
    if (list.listing.conflict)
      return Expectation{Source::ChecksumFile, {}, list.path_utf8 + " 为这个文件列出了两个不同的摘要", {}};
  std::vector<ExpectedDigest> digests = Strongest(lists);
  if (digests.empty()) return std::nullopt;
  return Expectation{Source::ChecksumFile, std::move(digests), {}, {}};
}

// A digest copied and pasted into the input box, and still on the
// clipboard, would be checked against itself.
bool IsTheInput(const std::u16string& clipboard, const Subject& subject, const std::vector<std::u16string>& pasted) {
  const std::string utf8 = unicode::Utf16ToUtf8(clipboard);
  const WrittenValue value = ReadWrittenValue(utf8);
  const std::string needle = value.digest ? value.digest->hex : LowerAscii(utf8);
  if (!subject.file && LowerAscii(cp936::ToUtf8(subject.cp936)).find(needle) != std::string::npos) return true;
  return std::any_of(pasted.begin(), pasted.end(), [&](const std::u16string& text) {
    return text == clipboard || (value.digest && ReadWrittenValue(unicode::Utf16ToUtf8(text)).digest == value.digest);
  });
}

}  // namespace

std::optional<Expectation> FindExpectation(const Subject& subject, const ExpectationInputs& inputs) {
  const std::vector<ListBeside> lists = subject.file ? ListsNaming(subject.FilePath()) : std::vector<ListBeside>();
  std::optional<Expectation> found;
  if (inputs.typed) found = FromWritten(ReadWrittenValue(unicode::Utf16ToUtf8(*inputs.typed)), Source::Typed, subject);
  if (!found) found = FromLists(lists);
  if (!found && inputs.clipboard && inputs.clipboard->size() <= kClipboardLimit &&
      !IsTheInput(*inputs.clipboard, subject, inputs.pasted)) {
    // The clipboard holds whatever was copied last: only a digest counts.
    Expectation clipboard = FromWritten(ReadWrittenValue(unicode::Utf16ToUtf8(*inputs.clipboard)), Source::Clipboard, subject);
    if (clipboard.problem.empty()) found = std::move(clipboard);
  }
  if (found && found->source != Source::ChecksumFile) found->beside = Strongest(lists);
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
