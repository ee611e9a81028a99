#include "runtime/check/mismatch_cause.h"

#include <functional>
#include <optional>

#include "runtime/check/checksum_lookup.h"
#include "runtime/hash/hasher.h"
#include "runtime/text/cp936.h"
#include "runtime/text/path_text.h"
#include "runtime/text/unicode.h"

namespace corvane {

namespace {

// ---- A text: the same characters, otherwise written

struct Encoding {
  const char* words;  // "" for the program's own, GBK
  std::string (*bytes)(const std::u16string& text);
};

std::string Utf16Le(const std::u16string& text) {
  std::string bytes;
  for (char16_t unit : text) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return bytes;
}

const Encoding kEncodings[] = {
    {"", [](const std::u16string& text) { return cp936::FromUtf16(text); }},
    {"按 UTF-8 字节", [](const std::u16string& text) { return unicode::Utf16ToUtf8(text); }},
    {"按 UTF-16LE 字节", Utf16Le},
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
  const char* words;  // "" for the text as it is
  std::function<std::u16string(const std::u16string&)> of;
};

const Variant kVariants[] = {
    {"", [](const std::u16string& text) { return text; }},
    {"末尾加一个换行（LF，echo 会这样做）", [](const std::u16string& text) { return text + u"\n"; }},
    {"末尾加一个换行（CR LF）", [](const std::u16string& text) { return text + u"\r\n"; }},
    {"换行改为 LF", [](const std::u16string& text) { return Replaced(text, u"\r\n", u"\n"); }},
    {"换行改为 CR LF",
     [](const std::u16string& text) { return Replaced(Replaced(text, u"\r\n", u"\n"), u"\n", u"\r\n"); }},
    {"去掉首尾的空白", Trimmed},
    {"字母全部大写", [](const std::u16string& text) { return Cased(text, true); }},
    {"字母全部小写", [](const std::u16string& text) { return Cased(text, false); }},
};

std::string TextCause(const Subject& subject, const WrittenDigest& expected) {
  const std::u16string text = cp936::ToUtf16(subject.cp936);
  for (const Variant& variant : kVariants) {
    const std::u16string changed = variant.of(text);
    const bool same_text = changed == text;
    if (*variant.words && same_text) continue;  // a change that changes nothing says nothing
    for (const Encoding& encoding : kEncodings) {
      if (same_text && !*encoding.words) continue;  // the digest itself
      if (HexDigest(expected.algorithm, encoding.bytes(changed)) != expected.hex) continue;
      std::string how = std::string(encoding.words);
      if (*variant.words) how += (how.empty() ? "" : "、") + std::string(variant.words) + "后";
      return "预期值是这段文字" + how + "计算的 " + std::string(NameOf(expected.algorithm)) +
             (*encoding.words ? "，而不是按 GBK 字节。" : "。");
    }
  }
  return {};
}

// ---- A file: another that a list names, or a list itself

std::optional<std::string> ListedFor(const std::vector<ChecksumLine>& lines, const WrittenDigest& expected) {
  for (const ChecksumLine& line : lines)
    if (line.digest == expected) return line.name;
  return std::nullopt;
}

std::string FileCause(const Subject& subject, const WrittenDigest& expected) {
  const std::filesystem::path file = subject.FilePath();
  const std::string own = PathUtf8(file.filename());
  // A checksum list by its name, or by its lines all being checksum lines.
  std::optional<Algorithm> algorithm;
  const bool named_as_list = IsChecksumListName(file, &algorithm);
  if (const std::optional<std::string> bytes = ReadChecksumList(file)) {
    const std::vector<ChecksumLine> lines = ChecksumLines(*bytes, algorithm);
    std::size_t content = 0;
    for (const std::string& line : ChecksumFileLines(*bytes)) content += line.find_first_not_of(" \t") != std::string::npos;
    if (!lines.empty() && (named_as_list || lines.size() == content)) {
      if (const auto name = ListedFor(lines, expected))
        return "你计算的是校验文件 " + own + " 本身；预期值与其中“" + *name + "”的摘要一致。";
      return "你计算的是校验文件 " + own + " 本身，而不是它列出的文件。";
    }
  }
  for (const auto& [list, lines] : ListsBeside(file)) {
    if (list.path == file) continue;
    if (const auto name = ListedFor(lines, expected))
      return "预期值与 " + PathUtf8(list.path.filename()) + " 中“" + *name + "”的摘要一致，那是另一个文件。";
  }
  return {};
}

}  // namespace

std::string CauseOfMismatch(const Subject& subject, const WrittenDigest& expected) {
  return subject.file ? FileCause(subject, expected) : TextCause(subject, expected);
}

}  // namespace corvane
