#include "runtime/check/mismatch_cause.h"

#include <functional>
#include <optional>

#include "runtime/check/checksum_lookup.h"
#include "runtime/check/digest_scan.h"
#include "runtime/check/list_names.h"
#include "runtime/hash/hasher.h"
#include "runtime/text/cp936.h"
#include "runtime/text/path_text.h"
#include "runtime/text/unicode.h"

namespace corvane {

namespace {

// ---- A text: the same characters, otherwise written

struct Encoding {
  TextEncoding encoding;
  std::string (*bytes)(const std::u16string& text);
};

std::string Utf16Le(const std::u16string& text) {
  std::string bytes;
  for (char16_t unit : text) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return bytes;
}

const Encoding kEncodings[] = {
    {TextEncoding::Gbk, [](const std::u16string& text) { return cp936::FromUtf16(text); }},
    {TextEncoding::Utf8, [](const std::u16string& text) { return unicode::Utf16ToUtf8(text); }},
    {TextEncoding::Utf16Le, Utf16Le},
};

std::u16string Replaced(std::u16string text, std::u16string_view from, std::u16string_view to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::u16string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

std::u16string Cased(std::u16string text, bool upper) {
  for (char16_t& c : text) {
    if (upper && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (!upper && c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return text;
}

std::u16string Trimmed(const std::u16string& text) {
  constexpr std::u16string_view kSpace = u" \t\r\n\u3000";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::u16string::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

struct Variant {
  TextChange change;
  std::function<std::u16string(const std::u16string&)> of;
};

const Variant kVariants[] = {
    {TextChange::AsIs, [](const std::u16string& text) { return text; }},
    {TextChange::AddLf, [](const std::u16string& text) { return text + u"\n"; }},
    {TextChange::AddCrLf, [](const std::u16string& text) { return text + u"\r\n"; }},
    {TextChange::ToLf, [](const std::u16string& text) { return Replaced(text, u"\r\n", u"\n"); }},
    {TextChange::ToCrLf,
     [](const std::u16string& text) { return Replaced(Replaced(text, u"\r\n", u"\n"), u"\n", u"\r\n"); }},
    {TextChange::Trimmed, Trimmed},
    {TextChange::Upper, [](const std::u16string& text) { return Cased(text, true); }},
    {TextChange::Lower, [](const std::u16string& text) { return Cased(text, false); }},
};

std::optional<Cause> TextCause(const Subject& subject, const WrittenDigest& expected) {
  const std::u16string text = cp936::ToUtf16(subject.cp936);
  for (const Variant& variant : kVariants) {
    const std::u16string changed = variant.of(text);
    const bool same_text = changed == text;
    const bool as_is = variant.change == TextChange::AsIs;
    if (!as_is && same_text) continue;  // a change that changes nothing says nothing
    for (const Encoding& encoding : kEncodings) {
      if (same_text && encoding.encoding == TextEncoding::Gbk) continue;  // the digest itself
      if (HexDigest(expected.algorithm, encoding.bytes(changed)) != expected.hex) continue;
      return Cause{.kind = Cause::Kind::Text,
                   .algorithm = expected.algorithm,
                   .change = variant.change,
                   .encoding = encoding.encoding};
    }
  }
  return std::nullopt;
}

// ---- A file: another that a list names, or a list itself

std::optional<std::string> ListedFor(const std::vector<ChecksumLine>& lines, const WrittenDigest& expected) {
  for (const ChecksumLine& line : lines)
    if (line.digest == expected) return line.name;
  return std::nullopt;
}

// The file digested is a checksum list, by its name or by its lines all
// being a list's: the expected value is perhaps one it lists.
std::optional<Cause> ListItself(const Subject& subject, const WrittenDigest& expected, Source source,
                                const std::string& content) {
  const std::filesystem::path file = subject.FilePath();
  const std::string own = PathUtf8(file.filename());
  const std::optional<ListKind> kind = FolderListKindOf(own);
  const std::vector<std::string> lines = ChecksumFileLines(content);
  const std::vector<Found> found = ScanDigests(lines, kind ? kind->algorithm : std::nullopt);
  const std::vector<ChecksumLine> entries = ChecksumLines(found);
  std::size_t written = 0;  // lines that are not blank
  for (const std::string& line : lines) written += line.find_first_not_of(" \t") != std::string::npos;
  if (entries.empty() || (!kind && entries.size() != written)) return std::nullopt;
  if (const auto name = ListedFor(entries, expected)) return Cause{.kind = Cause::Kind::ListEntry, .list = own, .name = *name};
  // Said only of a value someone wrote for it: the clipboard's may be of anything.
  if (source == Source::Clipboard) return std::nullopt;
  return Cause{.kind = Cause::Kind::ListItself, .list = own};
}

// A value someone wrote that a list beside gives for another file.
std::optional<Cause> AnotherFile(const Subject& subject, const WrittenDigest& expected, const Beside& beside) {
  const std::filesystem::path file = subject.FilePath();
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  const NameMatcher matcher{PathUtf8(folder), PathUtf8(file), kFoldCase, beside.folder};
  for (const ListBeside& list : beside.lists) {
    if (list.path == file) continue;
    for (const ChecksumLine& line : list.entries)
      if (line.digest == expected && !matcher.Matches(line.name))
        return Cause{.kind = Cause::Kind::AnotherFile, .list = list.name, .name = line.name};
  }
  return std::nullopt;
}

std::optional<Cause> FileCause(const Subject& subject, const WrittenDigest& expected, const CauseContext& context) {
  if (context.content) {
    if (std::optional<Cause> cause = ListItself(subject, expected, context.source, *context.content)) return cause;
  }
  // A list's own entry for the file is the file's, whatever else it lists;
  // the clipboard's value is no one's in particular.
  if (context.source != Source::Typed || !context.beside) return std::nullopt;
  return AnotherFile(subject, expected, *context.beside);
}

}  // namespace

std::optional<Cause> CauseOfMismatch(const Subject& subject, const WrittenDigest& expected, const CauseContext& context) {
  return subject.file ? FileCause(subject, expected, context) : TextCause(subject, expected);
}

}  // namespace corvane
