#include "runtime/check/checksum_list.h"

#include <algorithm>
#include <filesystem>

#include "runtime/text/cp936.h"
#include "runtime/text/unicode.h"
#include "runtime/text/path_text.h"

namespace corvane {

namespace {

constexpr std::string_view kSpace = " \t\r\n\f\v";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

bool IsHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  });
}

// md5sum's escapes of a name that holds a backslash or a line break.
std::optional<std::string> Unescape(std::string_view name) {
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

std::optional<ChecksumLine> Line(std::string_view hex, std::optional<Algorithm> algorithm, std::string_view name,
                                 bool escaped) {
  std::optional<WrittenDigest> digest = HexDigestOf(hex, algorithm);
  if (!digest || name.empty()) return std::nullopt;
  std::optional<std::string> plain = escaped ? Unescape(name) : std::optional<std::string>(name);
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

std::vector<std::string> ChecksumFileLines(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const std::string text = unicode::IsUtf8(bytes) ? std::string(bytes) : cp936::ToUtf8(bytes);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

std::vector<ChecksumLine> ChecksumLines(std::string_view bytes, std::optional<Algorithm> list_algorithm) {
  std::vector<ChecksumLine> entries;
  for (const std::string& line : ChecksumFileLines(bytes))
    if (auto entry = ParseChecksumLine(line, list_algorithm)) entries.push_back(std::move(*entry));
  return entries;
}

NameMatcher::NameMatcher(std::string folder, std::string_view file, bool fold_case)
    : folder_(std::move(folder)), fold_case_(fold_case), file_(Comparable(PathOf(file), fold_case)) {}

// A listed name resolves against the checksum file's folder ("./NAME",
// "sub/../NAME" and a plain NAME all name the file beside it).
bool NameMatcher::Matches(std::string_view listed) const {
  std::string name(listed);
  if (fold_case_) std::replace(name.begin(), name.end(), '\\', '/');
  return Comparable(PathOf(folder_) / PathOf(name), fold_case_) == file_;
}

Listing ListingFor(std::string_view bytes, const NameMatcher& matcher, std::optional<Algorithm> list_algorithm,
                   bool alone) {
  const std::vector<std::string> lines = ChecksumFileLines(bytes);
  Listing listing;
  std::vector<std::string_view> content;
  for (const std::string& line : lines) {
    if (Trim(line).empty()) continue;
    content.push_back(line);
    const std::optional<ChecksumLine> entry = ParseChecksumLine(line, list_algorithm);
    if (!entry || !matcher.Matches(entry->name)) continue;
    const auto same = std::find_if(listing.digests.begin(), listing.digests.end(),
                                   [&](const WrittenDigest& d) { return d.algorithm == entry->digest.algorithm; });
    if (same == listing.digests.end()) {
      listing.digests.push_back(entry->digest);
    } else if (same->hex != entry->digest.hex) {
      listing.conflict = true;  // listed twice, differently: no saying which
    }
  }
  if (listing.conflict) listing.digests.clear();
  if (!listing.Names() && alone && content.size() == 1) {
    if (auto bare = HexDigestOf(Trim(content.front()), list_algorithm)) listing.digests.push_back(*bare);
  }
  return listing;
}

}  // namespace corvane
