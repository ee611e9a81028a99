#include "runtime/check/written_value.h"

#include <algorithm>

#include "runtime/check/digest_value.h"
#include "runtime/check/pasted_text.h"
#include "runtime/text/unicode.h"

namespace corvane {

namespace {

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The character of `utf8` at `at`, whole.
std::string CharacterAt(std::string_view utf8, std::size_t at) {
  std::size_t end = at;
  unicode::NextFromUtf8(utf8, end);
  return std::string(utf8.substr(at, end - at));
}

// Why a text of one line that gives no value is none: its first character
// that is no hexadecimal digit, or its number of digits. After a label
// ("SHA256: …") the value alone is judged.
ValueProblem WhyNone(std::string_view text) {
  std::string_view value = text;
  if (const std::size_t colon = text.find_first_of(":="); colon != std::string_view::npos && colon < 24)
    value = Trim(text.substr(colon + 1));
  if (value.empty()) value = text;
  std::size_t digits = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == ' ' || c == '\t' || c == ':' || c == '-') continue;  // between groups
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
      return {ValueProblem::Kind::NotHex, CharacterAt(value, i)};
    ++digits;
  }
  if (!HexDigits(value)) return {ValueProblem::Kind::UnevenGroups};
  return {ValueProblem::Kind::DigitCount, {}, Algorithm::Md5, digits};
}

}  // namespace

WrittenValue ReadWrittenValue(std::string_view utf8) {
  const std::string plain = PlainPastedText(utf8);
  const std::string_view text = Trim(plain);
  if (text.empty()) return {{}, ValueProblem{ValueProblem::Kind::Empty}};
  WrittenValue value{ScanDigests(LinesOf(text)), {}};
  if (std::any_of(value.found.begin(), value.found.end(), [](const Found& f) { return f.digest.has_value(); }))
    return value;
  if (!value.found.empty()) {
    value.problem = value.found.front().problem;
  } else if (text.find('\n') == std::string_view::npos) {
    value.problem = WhyNone(text);
  } else {
    value.problem = ValueProblem{ValueProblem::Kind::NoneKnown};
  }
  return value;
}

}  // namespace corvane
