#include "runtime/check/digest_scan.h"

#include <algorithm>
#include <utility>

#include "runtime/check/digest_value.h"
#include "runtime/check/labels.h"
#include "runtime/text/path_text.h"

namespace corvane {

namespace {

constexpr std::string_view kBlank = " \t";

}  // namespace

class DigestScan::Scanner {
 public:
  Scanner(std::optional<NamedAlgorithm> list, ScanFor purpose) : whole_list_(purpose == ScanFor::WholeList) {
    list_ = Known(std::move(list));
  }

  bool Line(std::string_view line);

  std::vector<Found> TakeSettled() {
    // A record's values wait for its name, which may come last.
    const std::size_t settled = record_.open ? record_.first : found_.size();
    std::vector<Found> taken(std::make_move_iterator(found_.begin()),
                             std::make_move_iterator(found_.begin() + static_cast<std::ptrdiff_t>(settled)));
    found_.erase(found_.begin(), found_.begin() + static_cast<std::ptrdiff_t>(settled));
    record_.first -= std::min(record_.first, settled);
    return taken;
  }

  std::vector<Found> Finish() {
    Flush();
    EndRecord();
    return std::move(found_);
  }

 private:
  // A value that may go on onto the next, indented lines (gpg wraps its groups).
  struct Pending {
    std::optional<std::string> name;
    std::optional<NamedAlgorithm> algorithm;
    std::string text;
    std::size_t group;
    std::size_t line;  // where it starts
  };
  // A header whose value is on the next line (certutil's, gpg's for a long name).
  struct Awaiting {
    std::optional<std::string> name;
    std::optional<NamedAlgorithm> algorithm;
  };
  struct Column {
    std::size_t start;
    enum Kind { kHash, kAlgorithm, kName, kOther } kind;
    std::optional<NamedAlgorithm> algorithm;
  };
  // "Key : value" lines of one record, up to a blank line.
  struct Record {
    bool open = false;
    std::optional<NamedAlgorithm> algorithm;
    std::optional<std::string> name;
    std::size_t first = 0;  // its first value in found_
  };

  // The algorithm of a value without a tag or label: a section's, else the list's.
  const std::optional<NamedAlgorithm>& Untagged() const { return section_ ? section_ : list_; }

  // CRC-32 is checked only in a list read whole; elsewhere it stays one
  // Corvane does not compute (runtime/hash/algorithm.h says why).
  std::optional<NamedAlgorithm> Known(std::optional<NamedAlgorithm> named) const {
    if (whole_list_ && named && !named->ours && named->name == NameOf(Algorithm::Crc32)) return Named(Algorithm::Crc32);
    return named;
  }
  std::optional<NamedAlgorithm> Name(std::string_view word) const { return Known(ReadAlgorithmName(word)); }

  void Add(std::optional<std::string> name, ValueRead value, std::size_t line = 0) {
    found_.push_back(
        {std::move(name), std::move(value.digest), std::move(value.problem), line ? line : line_});
  }
  void StartValue(std::optional<std::string> name, std::optional<NamedAlgorithm> algorithm, std::string_view text);
  bool Continues(std::string_view line);
  void Flush();
  void EndRecord();

  bool Armour(std::string_view text);
  bool TableRow(std::string_view line, std::string_view text);
  bool TableStart(std::string_view line);
  bool Tagged(std::string_view text);
  bool SevenZipSummary(std::string_view text);
  bool CertutilHeader(std::string_view text);
  bool RecordField(std::string_view text);
  bool Labelled(std::string_view text);
  bool GpgLine(std::string_view text);
  bool SumLine(std::string_view text);
  bool SfvLine(std::string_view text);
  bool Tokens(std::string_view text);

  const bool whole_list_;
  std::size_t line_ = 0;  // the line being read, from 1
  const char* line_end_ = nullptr;  // where the line being read ends, blanks and all
  std::vector<Found> found_;
  std::optional<NamedAlgorithm> list_;
  std::optional<NamedAlgorithm> section_;
  std::optional<Pending> pending_;
  std::optional<Awaiting> awaiting_;
  std::vector<Column> table_;
  bool table_closed_ = false;  // past the ruler under its rows: totals follow
  Record record_;
  std::string previous_;  // the line before, a table's header perhaps
  bool in_signature_ = false, in_armour_header_ = false, skip_next_ = false;
};

bool DigestScan::Scanner::Line(std::string_view line) {
  ++line_;
  std::string_view text = TrimBlank(line);
  if (Armour(text)) return true;
  // A clear-signed text escapes a line that starts with a dash.
  if (line.starts_with("- ")) line.remove_prefix(2), text = TrimBlank(line);
  line_end_ = line.data() + line.size();
  if (pending_ && Continues(line)) return true;
  Flush();
  if (text.empty()) {
    EndRecord();
    table_.clear();
    awaiting_.reset();
    previous_.clear();
    return true;
  }
  if (awaiting_) {
    const Awaiting awaiting = *std::exchange(awaiting_, std::nullopt);
    std::string_view value = text;
    std::optional<NamedAlgorithm> algorithm = awaiting.algorithm ? awaiting.algorithm : Untagged();
    // gpg: "TAG = GROUPS" under a long name.
    if (const std::size_t equals = text.find(" = "); equals != std::string_view::npos && !awaiting.algorithm) {
      if (auto named = Name(TrimBlank(text.substr(0, equals)))) {
        algorithm = std::move(named);
        value = TrimBlank(text.substr(equals + 3));
      }
    }
    if (HexDigits(value)) {
      StartValue(awaiting.name, std::move(algorithm), value);
      return true;
    }
  }
  const bool handled = TableRow(line, text) || TableStart(line);
  previous_ = line;
  if (handled) return true;
  // "# SHA512 HASH", or a heading alone ("SHA-256 checksum") over the values below.
  if (auto header = SectionHeader(text)) {
    section_ = Known(std::move(header));
    return true;
  }
  if (text.front() == '#') return true;  // a comment
  if (whole_list_ && text.front() == ';') return true;  // an SFV file's comment
  // SFV's last, since its one word of eight digits ends many lines of the others (gpg's groups).
  if (Tagged(text) || SumLine(text) || SevenZipSummary(text) || CertutilHeader(text) || RecordField(text) ||
      Labelled(text) || GpgLine(text) || Tokens(text) || (whole_list_ && SfvLine(text)))
    return true;
  if (auto value = ReadHexValue(text, Untagged())) {
    Add(std::nullopt, std::move(*value));
    return true;
  }
  return false;
}

// PGP's clear-signed armour and signify's comments: not the list's lines.
bool DigestScan::Scanner::Armour(std::string_view text) {
  if (in_signature_) {
    if (text.starts_with("-----END PGP SIGNATURE")) in_signature_ = false;
    return true;
  }
  if (text == "-----BEGIN PGP SIGNED MESSAGE-----") return in_armour_header_ = true;
  if (in_armour_header_) {
    if (text.empty()) in_armour_header_ = false;  // "Hash: SHA256" and the like until here
    return true;
  }
  if (text.starts_with("-----BEGIN PGP SIGNATURE")) {
    Flush();
    return in_signature_ = true;
  }
  if (std::exchange(skip_next_, false)) return true;  // signify's signature, after its comment
  if (text.starts_with("untrusted comment:")) return skip_next_ = true;
  return false;
}

void DigestScan::Scanner::StartValue(std::optional<std::string> name, std::optional<NamedAlgorithm> algorithm,
                         std::string_view text) {
  const std::size_t group = text.find_first_of(" \t");
  if (group == std::string_view::npos) {
    if (auto value = ReadHexValue(text, algorithm ? algorithm : Untagged())) Add(std::move(name), std::move(*value));
    return;
  }
  pending_ = Pending{std::move(name), std::move(algorithm), std::string(text), group, line_};
}

// An indented line of groups of the same size goes on with the value above.
bool DigestScan::Scanner::Continues(std::string_view line) {
  if (line.empty() || (line.front() != ' ' && line.front() != '\t')) return false;
  const std::string_view text = TrimBlank(line);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find_first_of(kBlank, at), text.size());
    const std::size_t size = end - at;
    if (!AllHex(text.substr(at, size)) || size > pending_->group || (size < pending_->group && end != text.size()))
      return false;
    at = text.find_first_not_of(kBlank, end);
    if (at == std::string_view::npos) break;
  }
  pending_->text += ' ';
  pending_->text += text;
  return true;
}

void DigestScan::Scanner::Flush() {
  if (!pending_) return;
  Pending pending = *std::exchange(pending_, std::nullopt);
  const std::optional<NamedAlgorithm>& algorithm = pending.algorithm ? pending.algorithm : Untagged();
  if (auto value = ReadHexValue(pending.text, algorithm)) Add(std::move(pending.name), std::move(*value), pending.line);
}

void DigestScan::Scanner::EndRecord() {
  if (record_.open && record_.name)
    for (std::size_t i = record_.first; i < found_.size(); ++i)
      if (!found_[i].name) found_[i].name = record_.name;
  record_ = {};
}

// ---- Tables: PowerShell's Get-FileHash, 7-Zip's `h`

bool DigestScan::Scanner::TableStart(std::string_view line) {
  if (!IsRuler(TrimBlank(line)) || previous_.empty()) return false;
  std::vector<Column> columns;
  for (std::size_t at = line.find('-'); at != std::string_view::npos;) {
    columns.push_back({at, Column::kOther, std::nullopt});
    const std::size_t end = line.find(' ', at);
    at = end == std::string_view::npos ? end : line.find('-', end);
  }
  bool hashes = false;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::size_t start = std::min(columns[i].start, previous_.size());
    const std::size_t end = i + 1 < columns.size() ? std::min(columns[i + 1].start, previous_.size()) : previous_.size();
    const std::string_view name = TrimBlank(std::string_view(previous_).substr(start, end - start));
    if (auto algorithm = Name(name)) {
      columns[i].kind = Column::kHash, columns[i].algorithm = std::move(algorithm), hashes = true;
    } else if (IsHashKey(name)) {
      columns[i].kind = Column::kHash, hashes = true;
    } else if (IsAlgorithmKey(name)) {
      columns[i].kind = Column::kAlgorithm;
    } else if (IsNameKey(name)) {
      columns[i].kind = Column::kName;
    }
  }
  if (!hashes) return false;
  table_ = std::move(columns);
  table_closed_ = false;
  return true;
}

bool DigestScan::Scanner::TableRow(std::string_view line, std::string_view text) {
  if (table_.empty()) return false;
  if (IsRuler(text)) return table_closed_ = true;  // 7-Zip's totals follow
  if (table_closed_) return true;
  auto cell = [&](std::size_t i) {
    if (table_[i].start >= line.size()) return std::string_view();
    const std::size_t end = i + 1 < table_.size() ? std::min(table_[i + 1].start, line.size()) : line.size();
    return TrimBlank(line.substr(table_[i].start, end - table_[i].start));
  };
  std::optional<std::string> name;
  std::optional<NamedAlgorithm> row_algorithm;
  bool named_column = false;
  for (std::size_t i = 0; i < table_.size(); ++i) {
    if (table_[i].kind == Column::kName) {
      named_column = true;
      if (!cell(i).empty()) name = std::string(cell(i));
    }
    if (table_[i].kind == Column::kAlgorithm) row_algorithm = Name(cell(i));
  }
  if (named_column && !name) return true;  // a folder's row, or the totals
  for (std::size_t i = 0; i < table_.size(); ++i) {
    if (table_[i].kind != Column::kHash || cell(i).empty()) continue;
    const std::optional<NamedAlgorithm>& algorithm =
        table_[i].algorithm ? table_[i].algorithm : row_algorithm ? row_algorithm : Untagged();
    if (auto value = ReadHexValue(cell(i), algorithm)) {
      Add(name, std::move(*value));
    } else if (cell(i).ends_with("...") || cell(i).ends_with("\xE2\x80\xA6")) {
      Add(name, {std::nullopt, ValueProblem{ValueProblem::Kind::Truncated}});  // a console too narrow for the table
    }
  }
  return true;
}

// ---- One line each

// BSD's TAG (NAME) = HASH; OpenSSL's TAG(NAME)= HASH and (stdin)= HASH.
bool DigestScan::Scanner::Tagged(std::string_view text) {
  const bool escaped = text.front() == '\\';
  if (escaped) text.remove_prefix(1);
  const std::size_t open = text.find('(');
  const std::size_t close = text.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return false;
  std::string_view after = TrimBlank(text.substr(close + 1));
  if (!after.starts_with('=')) return false;
  const std::string_view tag = TrimBlank(text.substr(0, open));
  std::string_view listed = text.substr(open + 1, close - open - 1);
  std::optional<NamedAlgorithm> algorithm = tag.empty() ? Untagged() : Name(tag);
  if (!algorithm && !tag.empty()) return false;
  const std::string_view value = TrimBlank(after.substr(1));
  std::optional<std::string> name;
  if (listed != "stdin") {  // OpenSSL's name for what it read from a pipe: no file's
    if (tag.empty()) return false;
    name = escaped ? UnescapedName(listed) : std::optional<std::string>(listed);
    if (!name || name->empty()) return false;
  }
  std::optional<ValueRead> read = ReadHexValue(value, algorithm);
  if (!read) read = ReadBase64Value(value, algorithm);
  if (!read && algorithm) read = ValueRead{std::nullopt, ValueProblem{ValueProblem::Kind::NotOfAlgorithm, algorithm->name}};
  if (read) Add(std::move(name), std::move(*read));
  return true;
}

// 7-Zip: "SHA256 for data: HASH" is the file's digest when it hashed one;
// "… for data and names" is a digest of names too, of no file.
bool DigestScan::Scanner::SevenZipSummary(std::string_view text) {
  if (text.find(" for data and names:") != std::string_view::npos) return true;
  const std::size_t at = text.find(" for data:");
  if (at == std::string_view::npos) return false;
  const std::optional<NamedAlgorithm> algorithm = Name(TrimBlank(text.substr(0, at)));
  const std::string_view value = TrimBlank(text.substr(at + 10));
  if (!algorithm || value.find('-') != std::string_view::npos) return true;  // several files': "…-00000002"
  if (auto read = ReadHexValue(value, algorithm)) Add(std::nullopt, std::move(*read));
  return true;
}

// certutil -hashfile: "SHA256 hash of NAME:", before Windows 8 "SHA1 hash of
// file NAME:"; in Chinese "SHA256 的 NAME 哈希:", before "MD5 哈希(文件 NAME):".
// The value follows on the next line.
bool DigestScan::Scanner::CertutilHeader(std::string_view text) {
  std::optional<NamedAlgorithm> algorithm;
  std::string_view name;
  if (const std::size_t of = text.find(" hash of "); of != std::string_view::npos && EndsWithColon(text)) {
    algorithm = Name(text.substr(0, of));
    name = WithoutColon(text.substr(of + 9));
    if (name.starts_with("file ")) name.remove_prefix(5);
  } else if (const std::size_t de = text.find(" 的 "); de != std::string_view::npos && EndsWithColon(text) &&
                                                          WithoutColon(text).ends_with(" 哈希")) {
    algorithm = Name(text.substr(0, de));
    const std::string_view rest = WithoutColon(text);
    const std::size_t start = de + 5, end = rest.size() - 7;  // after " 的 ", before " 哈希"
    if (end < start || end > rest.size()) return false;
    name = TrimBlank(rest.substr(start, end - start));
  } else if (const std::size_t ha = text.find(" 哈希(文件 "); ha != std::string_view::npos && EndsWithColon(text)) {
    algorithm = Name(text.substr(0, ha));
    std::string_view rest = WithoutColon(text);
    if (rest.size() < ha + 15) return false;
    rest.remove_prefix(ha + 15);
    if (rest.ends_with(')')) rest.remove_suffix(1);
    name = rest;
  } else {
    return false;
  }
  if (!algorithm || name.empty()) return false;
  awaiting_ = Awaiting{std::string(name), std::move(algorithm)};
  return true;
}

// PowerShell's Format-List ("Algorithm : SHA256", "Hash : …", "Path : …")
// and 7-Zip's window ("Name: …", "SHA256: …"): the record's name is its
// values' file, wherever it stands in the record.
bool DigestScan::Scanner::RecordField(std::string_view text) {
  std::size_t colon = text.find(':');
  std::size_t width = 1;
  if (const std::size_t wide = text.find(kWideColon); wide < colon) colon = wide, width = kWideColon.size();
  if (colon == std::string_view::npos) return false;
  const std::string_view key = TrimBlank(text.substr(0, colon));
  const std::string_view value = TrimBlank(text.substr(colon + width));
  const bool name = IsNameKey(key), hash = IsHashKey(key), algorithm = IsAlgorithmKey(key);
  if (!name && !hash && !algorithm && !IsOtherKey(key)) return false;
  const std::optional<NamedAlgorithm>& stated = record_.algorithm ? record_.algorithm : Untagged();
  std::optional<ValueRead> read = hash ? ReadLabelledValue(value, stated) : std::nullopt;
  if (hash && !read) return false;  // "Digest: sha256:…" is read as a token
  if (name && record_.open && record_.name) EndRecord();  // the next file's record
  if (!record_.open) record_ = Record{true, std::nullopt, std::nullopt, found_.size()};
  if (name && !value.empty()) record_.name = std::string(value);
  if (algorithm) record_.algorithm = Name(value);
  if (read) Add(std::nullopt, std::move(*read));
  return true;
}

bool DigestScan::Scanner::Labelled(std::string_view text) {
  const std::optional<Label> label = ReadLabel(text);
  if (!label) return false;
  const std::optional<NamedAlgorithm> labelled = Known(label->algorithm);
  if (label->rest.empty()) {
    // "SHA256 checksum:" over the values it names.
    if (labelled) section_ = labelled;
    return true;
  }
  const std::optional<NamedAlgorithm>& algorithm = labelled ? labelled : Untagged();
  std::optional<ValueRead> read = ReadLabelledValue(label->rest, algorithm);
  if (!read) return false;
  Add(std::nullopt, std::move(*read));
  return true;
}

// gpg --print-md: "NAME: GROUPS"; --print-mds: "NAME: TAG = GROUPS"; a long
// name alone on its line, "NAME:", with the value below.
bool DigestScan::Scanner::GpgLine(std::string_view text) {
  for (std::size_t colon = text.find(": "); colon != std::string_view::npos; colon = text.find(": ", colon + 1)) {
    const std::string_view name = TrimBlank(text.substr(0, colon));
    std::string_view value = TrimBlank(text.substr(colon + 2));
    std::optional<NamedAlgorithm> algorithm;
    if (const std::size_t equals = value.find(" = "); equals != std::string_view::npos) {
      algorithm = Name(TrimBlank(value.substr(0, equals)));
      if (!algorithm) continue;
      value = TrimBlank(value.substr(equals + 3));
    }
    if (name.empty() || !HexDigits(value)) continue;
    StartValue(std::string(name), std::move(algorithm), value);
    return true;
  }
  if (EndsWithColon(text)) {
    const std::string_view name = WithoutColon(text);
    // A heading ("Downloads for Windows:") names no file; a file's name has its dot.
    if (name.find('.') != std::string_view::npos && name.find("  ") == std::string_view::npos) {
      awaiting_ = Awaiting{std::string(name), std::nullopt};
      return true;
    }
  }
  return false;
}

// The sum tools: HASH, two spaces (text) or a space and a star (binary),
// NAME; BSD's `-r` and FCIV: HASH, one space or tab, NAME.
bool DigestScan::Scanner::SumLine(std::string_view text) {
  const bool escaped = text.front() == '\\';
  if (escaped) text.remove_prefix(1);
  const std::size_t space = text.find_first_of(kBlank);
  if (space == std::string_view::npos || space < HexLengthOf(Algorithm::Md5) || !AllHex(text.substr(0, space)))
    return false;
  std::string_view listed = text.substr(space + 1);
  if (!listed.empty() && (listed.front() == ' ' || listed.front() == '*') && text[space] == ' ') listed.remove_prefix(1);
  // In a list read whole the name is all after the mark, as the sum tools
  // read it, blanks at either end too; in other text a blank there says
  // the line is a table's, not a sum tool's.
  if (whole_list_ && !listed.empty()) listed = std::string_view(listed.data(), line_end_ - listed.data());
  if (listed.empty() || (!whole_list_ && (listed.front() == ' ' || listed.front() == '\t'))) return false;
  std::optional<ValueRead> read = ReadHexValue(text.substr(0, space), Untagged());
  if (!read) read = ReadBase64Value(text.substr(0, space), Untagged());
  if (!read) return false;
  std::optional<std::string> name = escaped ? UnescapedName(listed) : std::optional<std::string>(listed);
  if (!name) return false;
  Add(std::move(name), std::move(*read));
  return true;
}

// SFV: NAME, white space, the CRC-32 in eight hexadecimal digits. Names may
// hold spaces: the value is the line's last word.
bool DigestScan::Scanner::SfvLine(std::string_view text) {
  const std::size_t space = text.find_last_of(kBlank);
  if (space == std::string_view::npos) return false;
  const std::string_view value = text.substr(space + 1);
  const std::string_view name = TrimBlank(text.substr(0, space));
  if (value.size() != HexLengthOf(Algorithm::Crc32) || !AllHex(value) || name.empty()) return false;
  Add(std::string(name), {WrittenDigest{Algorithm::Crc32, LowerAscii(value)}, {}});
  return true;
}

// Values inside other text: Subresource Integrity ("sha384-BASE64", in an
// attribute or a lock file) and registries' "sha256:HASH".
bool DigestScan::Scanner::Tokens(std::string_view text) {
  bool any = false;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(" \t\"',;<>()[]{}", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(text.find_first_of(" \t\"',;<>()[]{}", start), text.size());
    std::string_view token = text.substr(start, end - start);
    at = end;
    if (const std::size_t options = token.find('?'); options != std::string_view::npos) token = token.substr(0, options);
    for (const char separator : {'-', ':'}) {
      const std::size_t cut = token.find(separator);
      if (cut == std::string_view::npos) continue;
      const std::optional<NamedAlgorithm> algorithm = Name(token.substr(0, cut));
      if (!algorithm || !algorithm->ours) continue;
      const std::string_view value = token.substr(cut + 1);
      std::optional<ValueRead> read =
          separator == '-' ? ReadBase64Value(value, algorithm) : std::optional<ValueRead>(ReadHexValue(value, algorithm));
      if (read && read->digest) {
        Add(std::nullopt, std::move(*read));
        any = true;
        break;
      }
    }
  }
  return any;
}

DigestScan::DigestScan(const std::optional<NamedAlgorithm>& list_algorithm, ScanFor purpose)
    : scanner_(std::make_unique<Scanner>(list_algorithm, purpose)) {}
DigestScan::~DigestScan() = default;
bool DigestScan::Line(std::string_view line) { return scanner_->Line(line); }
std::vector<Found> DigestScan::TakeSettled() { return scanner_->TakeSettled(); }
std::vector<Found> DigestScan::End() { return scanner_->Finish(); }

std::vector<Found> ScanDigests(const std::vector<std::string>& lines, const std::optional<NamedAlgorithm>& list_algorithm) {
  DigestScan scan(list_algorithm);
  for (const std::string& line : lines) scan.Line(line);
  return scan.End();
}

}  // namespace corvane
