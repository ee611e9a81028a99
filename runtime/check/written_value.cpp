#include "runtime/check/written_value.h"

#include <algorithm>
#include <array>

#include "runtime/text/path_text.h"
#include "runtime/text/unicode.h"

namespace corvane {

namespace {

// White space around a value: ASCII's, and the ideographic space a Chinese
// input method types.
std::string_view Trim(std::string_view text) {
  constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    for (const std::string_view space : {std::string_view(" "), std::string_view("\t"), std::string_view("\r"),
                                         std::string_view("\n"), kIdeographicSpace}) {
      while (text.substr(0, space.size()) == space) text.remove_prefix(space.size()), trimmed = true;
      while (text.size() >= space.size() && text.substr(text.size() - space.size()) == space)
        text.remove_suffix(space.size()), trimmed = true;
    }
  }
  return text;
}

// Words a label may hold after (or instead of) the algorithm's name.
constexpr std::array<std::string_view, 12> kLabelWords = {
    "校验值", "校验和", "校验码", "哈希值", "摘要", "哈希", "值", "checksum", "digest", "hash", "sum", "value"};

bool StartsWithNoCase(std::string_view text, std::string_view word) {
  return text.size() >= word.size() && LowerAscii(text.substr(0, word.size())) == word;
}

struct Label {
  std::optional<Algorithm> algorithm;
  std::string_view rest;  // after the label and its separator
};

// A label is an algorithm's name and/or a word for a digest, then ':', '：'
// or '=' (or, after an algorithm's name, white space).
std::optional<Label> ReadLabel(std::string_view text) {
  Label label;
  std::size_t at = 0;
  for (const std::string_view name : {"sha-512", "sha512", "sha-256", "sha256", "sha-1", "sha1", "md5"}) {
    if (StartsWithNoCase(text, name)) {
      label.algorithm = AlgorithmNamed(name);
      at = name.size();
      break;
    }
  }
  bool worded = false;
  for (std::string_view rest = Trim(text.substr(at)); !rest.empty();) {
    const auto word = std::find_if(kLabelWords.begin(), kLabelWords.end(),
                                   [&](std::string_view w) { return StartsWithNoCase(rest, w); });
    if (word == kLabelWords.end()) break;
    worded = true;
    at = text.size() - rest.size() + word->size();
    rest = Trim(text.substr(at));
  }
  if (!label.algorithm && !worded) return std::nullopt;
  std::string_view rest = text.substr(at);
  const std::string_view trimmed = Trim(rest);
  for (const std::string_view separator : {std::string_view(":"), std::string_view("\xEF\xBC\x9A"), std::string_view("=")}) {
    if (trimmed.substr(0, separator.size()) == separator) {
      label.rest = Trim(trimmed.substr(separator.size()));
      return label;
    }
  }
  // "MD5 9001…": a name alone, then white space.
  if (label.algorithm && !worded && trimmed.size() < rest.size()) {
    label.rest = trimmed;
    return label;
  }
  return std::nullopt;
}

std::string Quoted(std::string_view utf8, std::size_t at) {
  std::size_t end = at;
  unicode::NextFromUtf8(utf8, end);
  return "“" + std::string(utf8.substr(at, end - at)) + "”";
}

std::string Lengths() {
  std::string said;
  for (Algorithm algorithm : kAlgorithms) {
    if (!said.empty()) said += algorithm == kAlgorithms.back() ? "或" : "、";
    said += std::string(NameOf(algorithm)) + "（" + std::to_string(HexLengthOf(algorithm)) + " 位）";
  }
  return said;
}

// Hexadecimal digits, perhaps in groups: the digest, or why it is none.
WrittenValue ReadDigits(std::string_view text, std::optional<Algorithm> labelled) {
  std::string hex;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == ':' || c == '-') continue;  // between groups
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
      return {std::nullopt, {}, "含有不是十六进制数字的字符" + Quoted(text, i)};
    hex += c;
  }
  const std::optional<Algorithm> by_length = AlgorithmOfLength(hex.size());
  const std::string count = std::to_string(hex.size()) + " 位十六进制数字";
  if (!by_length) return {std::nullopt, {}, "有 " + count + "，不是 " + Lengths() + "的摘要"};
  if (labelled && *labelled != *by_length)
    return {std::nullopt, {}, "标明是 " + std::string(NameOf(*labelled)) + "，却有 " + count};
  return {HexDigestOf(hex), {}, {}};
}

}  // namespace

WrittenValue ReadWrittenValue(std::string_view utf8) {
  const std::string_view text = Trim(utf8);
  if (text.empty()) return {std::nullopt, {}, "是空的"};
  // A checksum list's lines, pasted whole.
  WrittenValue lines;
  bool all_lines = true;
  for (const std::string& line : ChecksumFileLines(text)) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty()) continue;
    if (auto entry = ParseChecksumLine(trimmed)) {
      lines.lines.push_back(std::move(*entry));
    } else {
      all_lines = false;
    }
  }
  if (all_lines && !lines.lines.empty()) return lines;
  if (const std::optional<Label> label = ReadLabel(text)) return ReadDigits(label->rest, label->algorithm);
  return ReadDigits(text, std::nullopt);
}

}  // namespace corvane
