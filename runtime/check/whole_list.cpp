#include "runtime/check/whole_list.h"

#include <utility>

#include "runtime/check/digest_scan.h"
#include "runtime/check/list_names.h"
#include "runtime/text/unicode.h"

namespace corvane {

namespace {

LineFault FaultOf(const std::optional<ValueProblem>& problem) {
  switch (problem ? problem->kind : ValueProblem::Kind::NotOfAlgorithm) {
    case ValueProblem::Kind::OtherAlgorithm: return LineFault::OtherAlgorithm;
    case ValueProblem::Kind::WrongLength: return LineFault::WrongLength;
    case ValueProblem::Kind::Truncated: return LineFault::Truncated;
    default: break;
  }
  return LineFault::NotOfItsTag;
}

// At most `limit` bytes of a UTF-8 text, not cutting a character.
std::string Cut(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

// Which lines were read as GBK, for the values found on them: only a text
// that is not UTF-8 throughout has any.
class GbkLines {
 public:
  void Note(std::size_t line, bool gbk) {
    if (!gbk) return;
    if (lines_.size() <= line) lines_.resize(line + 1);
    lines_[line] = true;
  }
  bool operator()(std::size_t line) const { return line < lines_.size() && lines_[line]; }

 private:
  std::vector<bool> lines_;
};

}  // namespace

std::optional<std::string> OwnListsFile(std::string_view list_name) {
  for (std::size_t dot = list_name.rfind('.'); dot != std::string_view::npos && dot > 0;
       dot = list_name.rfind('.', dot - 1)) {
    const std::string_view file = list_name.substr(0, dot);
    if (const std::optional<ListKind> kind = ListKindOf(list_name, file); kind && kind->own) return std::string(file);
  }
  return std::nullopt;
}

void ReadWholeList(std::string_view bytes, std::string_view list_name, const std::function<bool(ListEntry&&)>& each) {
  const std::optional<std::string> own = OwnListsFile(list_name);
  std::optional<NamedAlgorithm> algorithm;
  if (own) {
    algorithm = ListKindOf(list_name, *own)->algorithm;
  } else if (const std::optional<ListKind> kind = FolderListKindOf(list_name)) {
    algorithm = kind->algorithm;
  }
  DigestScan scan(algorithm, ScanFor::WholeList);
  GbkLines gbk;
  bool going = true;
  auto give = [&](std::vector<Found> found) {
    for (Found& one : found) {
      if (!going) return;
      ListEntry entry{.line = one.line, .gbk = gbk(one.line)};
      if (one.name) {
        entry.name = std::move(*one.name);
      } else if (own) {
        entry.name = *own;  // NAME.sha256 holding the value alone
      } else {
        entry.fault = LineFault::NoName;
      }
      if (one.digest) {
        if (!entry.fault) entry.digest = std::move(one.digest);
      } else {
        entry.fault = FaultOf(one.problem);
      }
      going = each(std::move(entry));
    }
  };
  ChecksumText text(bytes);
  std::size_t number = 0;
  while (going) {
    const std::optional<std::string_view> line = text.Next();
    if (!line) break;
    ++number;
    gbk.Note(number, text.gbk());
    const bool read = scan.Line(*line);
    // Values of lines before this one come first, in the list's order.
    give(scan.TakeSettled());
    if (!read && going)
      going = each(ListEntry{.line = number, .name = Cut(*line, kShownLine), .fault = LineFault::NoFormat,
                             .gbk = text.gbk()});
  }
  if (going) give(scan.End());
}

std::vector<ListEntry> ReadWholeList(std::string_view bytes, std::string_view list_name) {
  std::vector<ListEntry> entries;
  ReadWholeList(bytes, list_name, [&](ListEntry&& entry) {
    entries.push_back(std::move(entry));
    return true;
  });
  return entries;
}

}  // namespace corvane
