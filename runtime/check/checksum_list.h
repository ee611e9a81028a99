#pragma once
// Checksum lists as publishers write them: lines of md5sum, sha1sum,
// sha256sum and sha512sum ("HASH  NAME", "HASH *NAME", with their backslash
// escapes) and of BSD's format ("SHA256 (NAME) = HASH"), in files of such
// lines in UTF-8 or GBK, with LF or CRLF. All of it is untrusted input:
// parsed strictly, anything else is passed over.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/hash/algorithm.h"

namespace corvane {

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

// One line of the sum tools' or BSD's format (UTF-8, no line end). A line
// without a tag has the algorithm of its list (`list_algorithm`), else the
// one its length says; nullopt when it is neither format or they disagree.
std::optional<ChecksumLine> ParseChecksumLine(std::string_view line,
                                              std::optional<Algorithm> list_algorithm = std::nullopt);

// A checksum file's bytes as UTF-8 lines: UTF-8 when they are valid UTF-8
// (a BOM dropped), GBK otherwise; LF or CRLF.
std::vector<std::string> ChecksumFileLines(std::string_view bytes);

// Every line of a list that reads as a checksum line.
std::vector<ChecksumLine> ChecksumLines(std::string_view bytes, std::optional<Algorithm> list_algorithm);

// How a listed name is compared with the file's own. The file's own name is
// made comparable once, not again for each line of a long list.
class NameMatcher {
 public:
  // `folder`: the checksum file's folder; `file`: the digested file's path,
  // both UTF-8; `fold_case`: as Windows compares names.
  NameMatcher(std::string folder, std::string_view file, bool fold_case);
  bool Matches(std::string_view listed) const;

 private:
  std::string folder_;
  bool fold_case_;
  std::string file_;
};

// What a checksum list says of one file: the digest it lists for it, in
// each algorithm it lists one in, and whether it names the file twice with
// different digests of one algorithm (then it says nothing sure of it).
struct Listing {
  std::vector<WrittenDigest> digests;
  bool conflict = false;
  bool Names() const { return conflict || !digests.empty(); }
};

// `alone`: the list is the file's own (NAME.md5, NAME.sha256 ...), which
// may hold one bare digest.
Listing ListingFor(std::string_view bytes, const NameMatcher& matcher, std::optional<Algorithm> list_algorithm,
                   bool alone);

}  // namespace corvane
