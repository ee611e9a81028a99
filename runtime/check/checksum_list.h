#pragma once
// Checksum lists as publishers write them, in every format the digest scan
// reads (runtime/check/digest_scan.h), in files in UTF-8, GBK or UTF-16
// (as Windows PowerShell writes with `>`), with LF or CRLF; and how a name a
// list gives is compared with the file's own. All of it is untrusted input.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/check/findings.h"
#include "runtime/hash/algorithm.h"

namespace corvane {

struct NamedAlgorithm;
struct Found;

// A digest as a list or a person writes it down.
struct WrittenDigest {
  Algorithm algorithm;
  std::string hex;  // lowercase
  friend bool operator==(const WrittenDigest&, const WrittenDigest&) = default;
};

// Hexadecimal digits only, as many as one of the algorithms gives, in
// either case: the digest in lowercase. `algorithm`, when known, must agree.
std::optional<WrittenDigest> HexDigestOf(std::string_view hex, std::optional<Algorithm> algorithm = std::nullopt);

struct ChecksumLine {
  WrittenDigest digest;
  std::string name;  // UTF-8, as listed (escapes undone)
};

// One line of the sum tools' ("HASH  NAME", "HASH *NAME") or BSD's format
// ("TAG (NAME) = HASH") strictly (UTF-8, no line end). A line without a tag
// has the algorithm of its list (`list_algorithm`), else the one its length
// says; nullopt when it is neither format or they disagree.
std::optional<ChecksumLine> ParseChecksumLine(std::string_view line,
                                              std::optional<Algorithm> list_algorithm = std::nullopt);

// md5sum's escapes undone ("\\\\" "\\n" "\\r"); nullopt for another escape.
std::optional<std::string> UnescapedName(std::string_view name);

// A checksum file's bytes as UTF-8 lines, one at a time: UTF-16 when a
// byte order mark or the zeros of ASCII in UTF-16 say so, UTF-8 when they
// are valid UTF-8 (a BOM dropped), and otherwise each line UTF-8 if it is
// valid UTF-8, else GBK (a list made on Linux may name files whose names
// are GBK bytes beside others in UTF-8); LF or CRLF. A UTF-8 text is read
// where it lies, not copied.
class ChecksumText {
 public:
  // `bytes` must outlive the reader.
  explicit ChecksumText(std::string_view bytes);
  // The next line without its line end, valid until the next call; nullopt
  // after the last.
  std::optional<std::string_view> Next();
  // Whether the line given last was read as GBK.
  bool gbk() const { return gbk_; }

 private:
  std::string wide_;  // a UTF-16 text, as UTF-8
  std::string_view rest_;
  bool mixed_ = false;  // not UTF-8 throughout: each line on its own
  std::string line_;    // a GBK line, as UTF-8
  bool gbk_ = false;
};

std::vector<std::string> ChecksumFileLines(std::string_view bytes);

// Every file a list names, with its digest.
std::vector<ChecksumLine> ChecksumLines(std::string_view bytes, std::optional<Algorithm> list_algorithm);
std::vector<ChecksumLine> ChecksumLines(const std::vector<Found>& found);

// How a name a list gives stands to the file's own.
enum class NameMatch {
  None,
  Same,         // the file, as the system compares names
  OtherCase,    // the file's name in another case, where no file has the name as written
  OtherFolder,  // the file's name, in another folder
};

// How a listed name is compared with the file's own. The file's own name is
// made comparable once, not again for each line of a long list.
class NameMatcher {
 public:
  // `folder`: the checksum file's folder; `file`: the digested file's path,
  // both UTF-8; `fold_case`: as Windows compares names. `folder_names`: the
  // names in the file's folder, when known: a name in another case matches
  // only where no file has it as written.
  NameMatcher(std::string folder, std::string_view file, bool fold_case, std::vector<std::string> folder_names = {});
  NameMatch Match(std::string_view listed) const;
  bool Matches(std::string_view listed) const {
    const NameMatch match = Match(listed);
    return match == NameMatch::Same || match == NameMatch::OtherCase;
  }
  const std::string& file_name() const { return file_name_; }

 private:
  bool InFolder(std::string_view name) const;

  std::string folder_;
  bool fold_case_;
  std::string file_;         // comparable
  std::string file_folded_;  // comparable, and folded
  std::string file_name_;    // as it is
  std::vector<std::string> folder_names_;  // sorted
};

// What a checksum list says of one file: the digest it lists for it, in
// each algorithm it lists one in, and whether it names the file twice with
// different digests of one algorithm (then it says nothing sure of it).
struct Listing {
  std::vector<WrittenDigest> digests;
  bool conflict = false;
  // What it says of the file that cannot be checked (a value of an
  // algorithm Corvane does not compute), or how it names it.
  std::vector<ListNote> notes;
  // It names the file, but only with values that cannot be checked (the
  // first note says why).
  bool unusable = false;
  bool Names() const { return conflict || !digests.empty(); }
};

// `own`: the list is the file's own (NAME.md5, NAME.sha256 ...), which may
// hold one bare digest.
Listing ListingFor(const std::vector<Found>& found, const NameMatcher& matcher, bool own);
Listing ListingFor(std::string_view bytes, const NameMatcher& matcher, std::optional<Algorithm> list_algorithm,
                   bool own);

}  // namespace corvane
