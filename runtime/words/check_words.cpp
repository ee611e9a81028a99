/*
 * Turns the values a check returns into UTF-8 Chinese sentences. ForVerdict is the entry point: it
 * starts the description with DescribeSubject. It then either gives the verdict's problem through
 * ForFinding, which reaches ForListNote and ForValueProblem, or gives a line per comparison from
 * Said, with its cause from ForCause. The headline comes from Headline, and the verdict's notes
 * follow last. Nothing is kept between calls: each function builds its text from its arguments
 * alone, and Spaced and TextCause put a space between Chinese and Latin as the sentences need.
 */
#include "runtime/words/check_words.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/text/cp936.h"
#include "runtime/text/unicode.h"

namespace corvane::words {

namespace {

// A std::string copy of NameOf's text, so that it can be joined with + to the other words.
std::string Name(Algorithm algorithm) { return std::string(NameOf(algorithm)); }

std::string Quoted(const std::string& text) { return "“" + text + "”"; }

// "MD5（32 位）、SHA-1（40 位）…（96 位）或 SHA-512（128 位）".
std::string Lengths() {
  // Every algorithm of kAlgorithms in turn, each with its length as HexLengthOf gives it. The
  // joiner is 、 between them and 或 before the one equal to kAlgorithms.back(). Example with MD5,
  // SHA-1 and SHA-512: MD5（32 位）、SHA-1（40 位）或 SHA-512（128 位）.
  std::string said;
  for (Algorithm algorithm : kAlgorithms) {
    // said is empty only before the first algorithm, so the first takes no joiner.
    if (!said.empty()) said += algorithm == kAlgorithms.back() ? "或 " : "、";
    said += Name(algorithm) + "（" + std::to_string(HexLengthOf(algorithm)) + " 位）";
  }
  return said;
}

}  // namespace

// Each kind reads as a predicate after a value's name, which the caller puts before it. text holds
// the offending characters for NotHex, and an algorithm's name for OtherAlgorithm and
// NotOfAlgorithm. count is the number of digits for DigitCount and WrongLength.
std::string ForValueProblem(const ValueProblem& problem) {
  using Kind = ValueProblem::Kind;
  switch (problem.kind) {
    case Kind::Empty: return "是空的";
    case Kind::NotHex: return "含有不是十六进制数字的字符" + Quoted(problem.text);
    case Kind::UnevenGroups: return "分组长短不一，不像摘要（8-4-4-4-12 是 UUID 的写法）";
    case Kind::DigitCount:
      // Example: count 31 gives 有 31 位十六进制数字，不是 followed by the whole of Lengths() and 的摘要.
      return "有 " + std::to_string(problem.count) + " 位十六进制数字，不是 " + Lengths() + "的摘要";
    case Kind::NoneKnown: return "其中找不到 Corvane 认识的摘要";
    case Kind::WrongLength:
      return "标明是 " + Name(problem.algorithm) + "，却有 " + std::to_string(problem.count) + " 位十六进制数字";
    case Kind::OtherAlgorithm: return "是 " + problem.text + " 摘要，Corvane 不计算这种算法";
    case Kind::NotOfAlgorithm: return "写的不是 " + problem.text + " 摘要";
    case Kind::Truncated: return "显示不全（被截断）";
  }
  // A kind outside the switch adds no words where the result is joined.
  return {};
}

namespace {

// An absent problem adds nothing, so a note or finding without one ends at its own lead-in.
std::string ProblemOrNothing(const std::optional<ValueProblem>& problem) {
  return problem ? ForValueProblem(*problem) : std::string();
}

}  // namespace

// Words that follow the list's name, which the caller supplies; ForFinding's ListSays puts
// finding.list and a space first. OwnValue and ValueForFile go on into the value's problem. name
// is the entry as the list writes it, and file is the name it was compared with.
std::string ForListNote(const ListNote& note) {
  using Kind = ListNote::Kind;
  switch (note.kind) {
    case Kind::OwnValue: return "中的值" + ProblemOrNothing(note.problem);
    case Kind::ValueForFile: return "为这个文件列出的值" + ProblemOrNothing(note.problem);
    case Kind::OtherFolder: return "列出的" + Quoted(note.name) + "在另一个文件夹中";
    case Kind::OtherCase: return "中写作" + Quoted(note.name) + "，与文件名只差大小写";
    case Kind::NamesAnother: return "中列出的是" + Quoted(note.name) + "，不是" + Quoted(note.file);
  }
  return {};
}

std::string ForFinding(const Finding& finding) {
  using Kind = Finding::Kind;
  switch (finding.kind) {
    case Kind::Value: return ProblemOrNothing(finding.problem);
    // Without an algorithm, MD5's name is used.
    case Kind::TwoValues: return "写着两个不同的 " + Name(finding.algorithm.value_or(Algorithm::Md5)) + " 值";
    case Kind::NamesAnother:
      // An empty file stands for the typed text, which the words call 这段文字 with the “-” a list
      // writes for it.
      return "列出的是" + Quoted(finding.name) + "，不是" + (finding.file.empty() ? "这段文字（“-”）" : Quoted(finding.file));
    case Kind::ListConflict: return finding.list + " 为这个文件列出了两个不同的摘要";
    // ListSays without a note gives only the list's name and a trailing space.
    case Kind::ListSays: return finding.list + " " + (finding.note ? ForListNote(*finding.note) : std::string());
    case Kind::TooLarge: return finding.list + " 超过 16 MiB，没有读取";
    case Kind::OtherCase: return "值所列的文件名写作" + Quoted(finding.name) + "，与文件名只差大小写";
    case Kind::AnotherValue: return "另有一个值" + ProblemOrNothing(finding.problem) + "，没有核对";
  }
  return {};
}

namespace {

// GBK is the encoding the subject is counted in (DescribeSubject counts GBK bytes), so it takes no
// words. The others name the bytes the expected value was computed over.
const char* WordsOf(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Gbk: return "";
    case TextEncoding::Utf8: return "按 UTF-8 字节";
    case TextEncoding::Utf16Le: return "按 UTF-16LE 字节";
  }
  return "";
}

// AsIs is never asked for by TextCause, which tests for it first.
const char* WordsOf(TextChange change) {
  switch (change) {
    case TextChange::AsIs: return "";
    case TextChange::AddLf: return "末尾加一个换行（LF，echo 会这样做）";
    case TextChange::AddCrLf: return "末尾加一个换行（CR LF）";
    case TextChange::ToLf: return "换行改为 LF";
    case TextChange::ToCrLf: return "换行改为 CR LF";
    case TextChange::Trimmed: return "去掉首尾的空白";
    case TextChange::Upper: return "字母全部大写";
    case TextChange::Lower: return "字母全部小写";
  }
  return "";
}

// Example: UTF-8 with AddLf on MD5 gives 预期值是这段文字按 UTF-8 字节、末尾加一个换行（LF，echo 会这样做）后计算的 MD5，而不是按 GBK
// 字节。 When the encoding is GBK, how starts empty and no 、 is put before the change.
std::string TextCause(const Cause& cause) {
  std::string how = WordsOf(cause.encoding);
  if (cause.change != TextChange::AsIs) {
    const std::string words = WordsOf(cause.change);
    // "换行改为 LF 后": a space between Latin and Chinese, as everywhere.
    const char last = words.back();
    const bool latin = (last >= 'A' && last <= 'Z') || (last >= 'a' && last <= 'z') || (last >= '0' && last <= '9');
    how += (how.empty() ? "" : "、") + words + (latin ? " 后" : "后");
  }
  // The contrast with GBK bytes is added only when the encoding is not the one the subject was
  // counted in.
  return "预期值是这段文字" + how + "计算的 " + Name(cause.algorithm) +
         (cause.encoding != TextEncoding::Gbk ? "，而不是按 GBK 字节。" : "。");
}

}  // namespace

// ListEntry and ListItself both say the checksum file itself was hashed. ListEntry adds which of
// its entries the expected value matches, and AnotherFile says the value belongs to an entry of a
// list for another file.
std::string ForCause(const Cause& cause) {
  switch (cause.kind) {
    case Cause::Kind::Text: return TextCause(cause);
    case Cause::Kind::ListEntry:
      return "你计算的是校验文件 " + cause.list + " 本身；预期值与其中" + Quoted(cause.name) + "的摘要一致。";
    case Cause::Kind::ListItself: return "你计算的是校验文件 " + cause.list + " 本身，而不是它列出的文件。";
    case Cause::Kind::AnotherFile:
      return "预期值与 " + cause.list + " 中" + Quoted(cause.name) + "的摘要一致，那是另一个文件。";
  }
  return {};
}

namespace {

// Counted in UTF-16 units of the text after conversion from CP936.
constexpr std::size_t kShownTextLength = 80;  // characters of a long text in the tooltip

// The cut is made on the UTF-16 text, so it falls between characters and never inside a GBK
// double-byte pair. The kept part goes back to CP936 and then to UTF-8. Example: a text of 100
// units keeps its first 80 and gains …; one of 80 or fewer is converted whole.
std::string Shortened(const std::string& cp936_text) {
  const std::u16string text = cp936::ToUtf16(cp936_text);
  if (text.size() <= kShownTextLength) return cp936::ToUtf8(cp936_text);
  return cp936::ToUtf8(cp936::FromUtf16(text.substr(0, kShownTextLength))) + "…";
}

bool IsLatin(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Only U+4E00 to U+9FFF counts as Han. Full-width punctuation such as ， or ） is not, so no space
// is put beside it.
bool IsHan(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }

// Two texts joined as the program's sentences join Chinese and Latin: with
// a space between a Chinese character and a Latin letter or digit.
std::string Spaced(const std::string& left, const std::string& right) {
  if (left.empty() || right.empty()) return left + right;
  // Steps back over UTF-8 continuation bytes (10xxxxxx) to the first byte of left's last
  // character.
  std::size_t at = left.size() - 1;
  while (at > 0 && (static_cast<unsigned char>(left[at]) & 0xC0) == 0x80) --at;
  std::size_t pos = 0;
  const char32_t last = unicode::NextFromUtf8(left.substr(at), pos);
  pos = 0;
  const char32_t first = unicode::NextFromUtf8(right, pos);
  // Example: "MD5 与" and "输入的值" end and start in Han, giving MD5 与输入的值. "SHA-256 与 SHA256SUMS"
  // before 不符 ends in the Latin S, giving SHA256SUMS 不符.
  const bool space = (IsLatin(last) && IsHan(first)) || (IsHan(last) && IsLatin(first));
  return left + (space ? " " : "") + right;
}

std::string ComparedWith(const Comparison& c) {
  switch (c.source) {
    case Source::Typed: return "输入的预期值";
    case Source::ChecksumFile: return "校验文件 " + c.expected.list_path + " ";  // a path, then a space before the words
    case Source::Clipboard: return "剪贴板中的值";
  }
  return {};
}

// Shorter names than ComparedWith's: a checksum file is named without its path, for the problem
// line of ForVerdict.
std::string SourceWords(Source source) {
  switch (source) {
    case Source::Typed: return "输入的值";
    case Source::ChecksumFile: return "校验文件";
    case Source::Clipboard: return "剪贴板中的值";
  }
  return {};
}

// What gave a comparison's digest, as a headline names it: a list by its file name.
std::string Who(const Comparison& c) {
  return c.source == Source::ChecksumFile ? c.expected.list_name : SourceWords(c.source);
}

// "MD5、SHA-256 与 hadoop.tar.gz.mds、SHA-1 与输入的值 相符": the algorithms
// of each source together.
std::string Joined(const std::vector<const Comparison*>& comparisons, const std::string& verb) {
  // Groups keep the order in which their source first appears. An algorithm joins its group once,
  // found by searching the group's text for its name. Example: MD5 and SHA-256 from MD5SUMS, then
  // SHA-1 typed, give MD5、SHA-256 与 MD5SUMS、SHA-1 与输入的值.
  std::vector<std::pair<std::string, std::string>> groups;  // who, algorithms
  for (const Comparison* comparison : comparisons) {
    const std::string name = Name(comparison->expected.digest.algorithm);
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == Who(*comparison); });
    if (group == groups.end()) {
      groups.emplace_back(Who(*comparison), name);
    } else if (group->second.find(name) == std::string::npos) {
      group->second += "、" + name;
    }
  }
  std::string said;
  for (const auto& [who, names] : groups) said += (said.empty() ? "" : "、") + Spaced(names + " 与", who);
  // Spaced puts a space before the verb only after a Latin ending, such as a list's file name.
  return Spaced(said, verb);
}

// "一致：MD5 与 MD5SUMS 相符", "不一致：SHA-256 与 SHA256SUMS 不符",
// "矛盾：SHA-256 与 SHA256SUMS 不符，MD5 与输入的值相符".
std::string Headline(const Verdict& verdict) {
  // Comparisons that were not computed join neither group, so the headline names only digests
  // actually compared. Unchecked and Unknown give an empty headline.
  std::vector<const Comparison*> matched, missed;
  for (const Comparison& c : verdict.comparisons)
    if (c.computed) (c.Match() ? matched : missed).push_back(&c);
  switch (verdict.agreement) {
    case Agreement::Match: return "一致：" + Joined(matched, "相符");
    case Agreement::Mismatch: return "不一致：" + Joined(missed, "不符");
    // Conflict names the mismatches first, then the matches, after a Chinese comma.
    case Agreement::Conflict: return "矛盾：" + Joined(missed, "不符") + "，" + Joined(matched, "相符");
    case Agreement::Unchecked:
    case Agreement::Unknown: break;
  }
  return {};
}

// The line a comparison gives: a digest other than the MD5 (which the box
// shows) with its value, so that the words say what was compared.
std::string Said(const Comparison& c) {
  // Only a digest other than the MD5 has its computed value spelt out. A clipboard value that
  // differs is said to be unused as an expectation, without ✗.
  const std::string name = Name(c.expected.digest.algorithm);
  const bool md5 = c.expected.digest.algorithm == Algorithm::Md5;
  if (!c.computed) return "? 未能计算 " + name + "。";
  if (c.Match()) return "✓ " + name + " 与" + ComparedWith(c) + "一致" + (md5 ? "" : "，值为 " + *c.computed);
  if (c.source == Source::Clipboard) return "剪贴板中的 " + name + " 值与这个文件的不同，未作为预期值。";
  return "✗ " + name + " 与" + ComparedWith(c) + "不一致，预期为 " + c.expected.digest.hex +
         (md5 ? "" : "，实为 " + *c.computed);
}

}  // namespace

// A file's cp936 field is written whole after 文件. A text's field is shortened to 80 characters and
// quoted. Either way, bytes is given as the count.
std::string DescribeSubject(const Subject& subject) {
  const std::string count = std::to_string(subject.bytes);
  if (subject.file) return "文件 " + cp936::ToUtf8(subject.cp936) + "（" + count + " 字节）的 MD5 摘要";
  return "文字“" + Shortened(subject.cp936) + "”（" + count + " 个 GBK 字节）的 MD5 摘要";
}

// A verdict with a problem gives it as both headline and a ? line, and its comparisons are not
// listed. Otherwise each comparison gives its line and, after it, its cause. Notes always follow,
// each on its own line with a full stop added, since ForFinding gives none.
VerdictWords ForVerdict(const Subject& subject, const Verdict& verdict) {
  VerdictWords words{{}, DescribeSubject(subject)};
  if (verdict.problem) {
    const std::string why = ForFinding(*verdict.problem);
    words.description += "\n? " + SourceWords(verdict.source) + "无法核对：" + why + "。";
    words.headline = "无法核对：" + why;
  } else {
    for (const Comparison& c : verdict.comparisons) {
      words.description += "\n" + Said(c);
      if (c.cause) words.description += "\n" + ForCause(*c.cause);
    }
    words.headline = Headline(verdict);
  }
  for (const Finding& note : verdict.notes) words.description += "\n" + ForFinding(note) + "。";
  return words;
}

}  // namespace corvane::words
