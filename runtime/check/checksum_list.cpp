#include "runtime/check/checksum_list.h"

#include <algorithm>
#include <filesystem>

#include "runtime/check/algorithm_names.h"
#include "runtime/check/digest_scan.h"
#include "runtime/text/cp936.h"
#include "runtime/text/unicode.h"
#include "runtime/text/path_text.h"

namespace corvane {

namespace {

bool IsHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  });
}

}  // namespace

// md5sum's escapes of a name that holds a backslash or a line break.
std::optional<std::string> UnescapedName(std::string_view name) {
  std::string plain;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] != '\\') {
      plain += name[i];
      continue;
    }
    if (++i == name.size()) return std::nullopt;
    switch (name[i]) {
      case '\\': plain += '\\'; break;
      case 'n': plain += '\n'; break;
      case 'r': plain += '\r'; break;
      default: return std::nullopt;
    }
  }
  return plain;
}

namespace {

std::optional<ChecksumLine> Line(std::string_view hex, std::optional<Algorithm> algorithm, std::string_view name,
                                 bool escaped) {
  std::optional<WrittenDigest> digest = HexDigestOf(hex, algorithm);
  if (!digest || name.empty()) return std::nullopt;
  std::optional<std::string> plain = escaped ? UnescapedName(name) : std::optional<std::string>(name);
  if (!plain) return std::nullopt;
  return ChecksumLine{std::move(*digest), std::move(*plain)};
}

// The path with forward slashes; built from UTF-8, it is UTF-8.
std::string GenericUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.generic_u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// ASCII letters only; a UTF-8 sequence's bytes are never ASCII.
std::string Folded(std::string_view utf8, bool fold_case) { return fold_case ? LowerAscii(utf8) : std::string(utf8); }

// A path as names are compared: normalised, and folded where case is not told apart.
std::string Comparable(const std::filesystem::path& path, bool fold_case) {
  return Folded(GenericUtf8(path.lexically_normal()), fold_case);
}

}  // namespace

std::optional<WrittenDigest> HexDigestOf(std::string_view hex, std::optional<Algorithm> algorithm) {
  const std::optional<Algorithm> by_length = AlgorithmOfLength(hex.size());
  if (!by_length || (algorithm && *algorithm != *by_length) || !IsHex(hex)) return std::nullopt;
  return WrittenDigest{*by_length, LowerAscii(hex)};
}

std::optional<ChecksumLine> ParseChecksumLine(std::string_view line, std::optional<Algorithm> list_algorithm) {
  const bool escaped = !line.empty() && line.front() == '\\';
  if (escaped) line.remove_prefix(1);
  // BSD: TAG (NAME) = HASH, the tag naming the algorithm.
  if (const std::size_t open = line.find(" ("); open != std::string_view::npos && open > 0) {
    if (const auto tagged = AlgorithmNamed(line.substr(0, open))) {
      const std::size_t close = line.rfind(") = ");
      if (close == std::string_view::npos || close < open + 2) return std::nullopt;
      return Line(line.substr(close + 4), *tagged, line.substr(open + 2, close - open - 2), escaped);
    }
  }
  // The sum tools: HASH, then two spaces (text) or a space and a star
  // (binary), then NAME.
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos || space + 2 >= line.size() || (line[space + 1] != ' ' && line[space + 1] != '*'))
    return std::nullopt;
  return Line(line.substr(0, space), list_algorithm, line.substr(space + 2), escaped);
}

namespace {

// UTF-16 by its byte order mark, or by the zeros beside ASCII characters.
std::optional<std::u16string> Utf16(std::string_view bytes) {
  bool little = false;
  if (bytes.starts_with("\xFF\xFE")) {
    little = true, bytes.remove_prefix(2);
  } else if (bytes.starts_with("\xFE\xFF")) {
    bytes.remove_prefix(2);
  } else if (bytes.size() >= 4 && bytes.size() % 2 == 0 && bytes[0] != 0 && bytes[1] == 0 && bytes[2] != 0 &&
             bytes[3] == 0) {
    little = true;
  } else if (!(bytes.size() >= 4 && bytes.size() % 2 == 0 && bytes[0] == 0 && bytes[1] != 0 && bytes[2] == 0 &&
               bytes[3] != 0)) {
    return std::nullopt;
  }
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]), second = static_cast<unsigned char>(bytes[2 * i + 1]);
    text[i] = static_cast<char16_t>(little ? first | second << 8 : first << 8 | second);
  }
  return text;
}

}  // namespace

ChecksumText::ChecksumText(std::string_view bytes) {
  if (const std::optional<std::u16string> wide = Utf16(bytes)) {
    wide_ = unicode::Utf16ToUtf8(*wide);
    rest_ = wide_;
    if (rest_.starts_with("\xEF\xBB\xBF")) rest_.remove_prefix(3);
    return;
  }
  rest_ = bytes;
  if (rest_.starts_with("\xEF\xBB\xBF")) rest_.remove_prefix(3);
  mixed_ = !unicode::IsUtf8(rest_);
}

std::optional<std::string_view> ChecksumText::Next() {
  if (rest_.empty()) return std::nullopt;
  const std::size_t end = std::min(rest_.find('\n'), rest_.size());
  std::string_view line = rest_.substr(0, end);
  rest_.remove_prefix(std::min(end + 1, rest_.size()));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  gbk_ = mixed_ && !unicode::IsUtf8(line);
  if (!gbk_) return line;
  line_ = cp936::ToUtf8(line);
  return std::string_view(line_);
}

std::vector<std::string> ChecksumFileLines(std::string_view bytes) {
  std::vector<std::string> lines;
  ChecksumText text(bytes);
  while (const std::optional<std::string_view> line = text.Next()) lines.emplace_back(*line);
  return lines;
}

namespace {

std::optional<NamedAlgorithm> NamedOrNot(std::optional<Algorithm> algorithm) {
  return algorithm ? std::optional(Named(*algorithm)) : std::nullopt;
}

// The last part of a listed path, by either separator.
std::string_view LastPart(std::string_view listed) {
  const std::size_t separator = listed.find_last_of("/\\");
  return separator == std::string_view::npos ? listed : listed.substr(separator + 1);
}

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::vector<ChecksumLine> ChecksumLines(const std::vector<Found>& found) {
  std::vector<ChecksumLine> lines;
  for (const Found& one : found)
    if (one.name && one.digest) lines.push_back({*one.digest, *one.name});
  return lines;
}

std::vector<ChecksumLine> ChecksumLines(std::string_view bytes, std::optional<Algorithm> list_algorithm) {
  return ChecksumLines(ScanDigests(ChecksumFileLines(bytes), NamedOrNot(list_algorithm)));
}

NameMatcher::NameMatcher(std::string folder, std::string_view file, bool fold_case, std::vector<std::string> folder_names)
    : folder_(std::move(folder)),
      fold_case_(fold_case),
      file_(Comparable(PathOf(file), fold_case)),
      file_folded_(LowerAscii(file_)),
      file_name_(PathUtf8(PathOf(file).filename())),
      folder_names_(std::move(folder_names)) {
  std::sort(folder_names_.begin(), folder_names_.end());
}

bool NameMatcher::InFolder(std::string_view name) const {
  return std::binary_search(folder_names_.begin(), folder_names_.end(), name);
}

// A listed name resolves against the checksum file's folder ("./NAME",
// "sub/../NAME" and a plain NAME all name the file beside it); on Windows
// its backslashes separate folders, and so they do elsewhere in a list made
// there (".\\NAME"), unless a file has the name as written.
NameMatch NameMatcher::Match(std::string_view listed) const {
  const std::string_view last = LastPart(listed);
  if (!SameNoCase(last, file_name_)) return NameMatch::None;  // most lines of a long list, at once
  std::string name(listed);
  if (name.find('\\') != std::string::npos) {
    if (!fold_case_ && InFolder(name)) return NameMatch::None;
    std::replace(name.begin(), name.end(), '\\', '/');
  }
  const std::string resolved = Comparable(PathOf(folder_) / PathOf(name), fold_case_);
  if (resolved == file_) return NameMatch::Same;
  const bool same_name = fold_case_ || last == file_name_;
  if (!fold_case_ && LowerAscii(resolved) == file_folded_) {
    // A list made where case is not told apart, unless the name as written
    // is another file's (or the folder's names are not known).
    return folder_names_.empty() || InFolder(last) || same_name ? NameMatch::None : NameMatch::OtherCase;
  }
  return same_name ? NameMatch::OtherFolder : NameMatch::None;
}

Listing ListingFor(const std::vector<Found>& found, const NameMatcher& matcher, bool own) {
  Listing listing;
  std::vector<WrittenDigest> bare;
  bool bare_conflict = false, named = false;
  std::vector<std::string> others;  // the files an own list names instead
  auto add = [](std::vector<WrittenDigest>& digests, const WrittenDigest& digest) {
    const auto same = std::find_if(digests.begin(), digests.end(),
                                   [&](const WrittenDigest& d) { return d.algorithm == digest.algorithm; });
    if (same != digests.end()) return same->hex == digest.hex;  // false: listed twice, differently
    digests.push_back(digest);
    return true;
  };
  auto note = [&](ListNote said) {
    if (std::find(listing.notes.begin(), listing.notes.end(), said) == listing.notes.end())
      listing.notes.push_back(std::move(said));
  };
  std::optional<ListNote> why;  // a value for the file that cannot be checked
  for (const Found& one : found) {
    if (!one.name) {
      if (one.digest && !add(bare, *one.digest)) bare_conflict = true;
      if (!one.digest && own && !why) why = ListNote{ListNote::Kind::OwnValue, {}, {}, one.problem};
      continue;
    }
    named = true;
    const NameMatch match = matcher.Match(*one.name);
    if (match == NameMatch::None) {
      if (own && others.size() < 3) others.push_back(*one.name);
      continue;
    }
    if (match == NameMatch::OtherFolder) {
      note({ListNote::Kind::OtherFolder, *one.name});
      continue;
    }
    if (!one.digest) {
      if (!why) why = ListNote{ListNote::Kind::ValueForFile, {}, {}, one.problem};
      continue;
    }
    if (match == NameMatch::OtherCase) note({ListNote::Kind::OtherCase, *one.name});
    if (!add(listing.digests, *one.digest)) listing.conflict = true;  // listed twice, differently: no saying which
  }
  if (listing.conflict) listing.digests.clear();
  if (!listing.Names() && own && !named && !bare_conflict) listing.digests = bare;
  if (why && !listing.Names()) {
    listing.unusable = true;
    listing.notes.insert(listing.notes.begin(), *why);
  }
  if (!listing.Names() && own && !others.empty() && listing.notes.empty())
    note({ListNote::Kind::NamesAnother, others.front(), matcher.file_name()});
  return listing;
}

Listing ListingFor(std::string_view bytes, const NameMatcher& matcher, std::optional<Algorithm> list_algorithm,
                   bool own) {
  return ListingFor(ScanDigests(ChecksumFileLines(bytes), NamedOrNot(list_algorithm)), matcher, own);
}

}  // namespace corvane
