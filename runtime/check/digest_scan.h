#pragma once
// What a text says of digests, line by line, whatever wrote it: checksum
// lists in the formats publishers use, and the whole output of the tools
// people compute digests with. Shared by the lists beside a file and by
// what the user pastes. All of it is untrusted input: a line that is none
// of these is passed over.
//
// Lines it reads:
//   HASH  NAME, HASH *NAME, \HASH  NAME        md5sum, sha256sum, shasum
//   HASH NAME                                  BSD's `sha256 -r`, FCIV
//   TAG (NAME) = HASH, TAG(NAME)= HASH         BSD, `--tag`, OpenSSL (SHA2-256), cksum (hex or base64)
//   # SHA512 HASH, then lines under it         Gentoo's DIGESTS: the algorithm of the lines below
//   NAME: HASH GROUPS, NAME: TAG = GROUPS       gpg --print-md and --print-mds, wrapped onto
//         MORE GROUPS                          indented lines
//   TAG hash of [file] NAME:, then HASH        certutil (English, and its older spaced form)
//   TAG 的 NAME 哈希:, TAG 哈希(文件 NAME):     certutil (Chinese)
//   a table under a ruler of dashes           PowerShell's Get-FileHash, 7-Zip's `h` command
//   Algorithm : TAG / Hash : HASH / Path : NAME  PowerShell's Format-List; Name: / SHA256: as 7-Zip's window
//   TAG for data: HASH                         7-Zip's summary (never "for data and names")
//   TAG: HASH, TAG HASH, MD5值：HASH            labels, in the tools' languages
//   sha384-BASE64, sha256:HASH                 Subresource Integrity, registries' digests
//   HASH                                       a value alone, in even groups or none
// PGP's clear-signed armour and signify's comments around a list are passed over.
// A list read whole for verification also has:
//   NAME CRC32, ; comments                     SFV, its CRC-32 in eight digits
//   CRC32 (NAME) = HASH                        tags, headings and labels of CRC-32

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/check/algorithm_names.h"
#include "runtime/check/checksum_list.h"
#include "runtime/check/digest_value.h"
#include "runtime/check/findings.h"

namespace corvane {

// One value the text gives.
struct Found {
  std::optional<std::string> name;      // the file it is of, as written; nullopt: it names none
  std::optional<WrittenDigest> digest;  // nullopt: `problem` says why it is none to check
  std::optional<ValueProblem> problem;
  std::size_t line = 0;                 // where the value starts, counted from 1
};

enum class ScanFor {
  Text,       // a list beside one file, a paste, a tool's output
  WholeList,  // a list verified whole: SFV and CRC-32 besides
};

// A text read line by line as it comes, so that a list of a million lines
// is never held as a million strings.
class DigestScan {
 public:
  // `list_algorithm`: what a list's name says its untagged lines hold.
  explicit DigestScan(const std::optional<NamedAlgorithm>& list_algorithm = std::nullopt,
                      ScanFor purpose = ScanFor::Text);
  ~DigestScan();
  DigestScan(const DigestScan&) = delete;
  DigestScan& operator=(const DigestScan&) = delete;

  // Reads the next line (UTF-8, without its line end): false when it is
  // none of the lines above, nor a comment, a blank or a heading, and was
  // passed over.
  bool Line(std::string_view line);
  // The values found so far whose file is known, in the text's order;
  // those that may still go on or learn their name stay.
  std::vector<Found> TakeSettled();
  // The values left, once the text has ended.
  std::vector<Found> End();

 private:
  class Scanner;
  std::unique_ptr<Scanner> scanner_;
};

// `lines`: UTF-8, without line ends; `list_algorithm`: what a list's name
// says its untagged lines hold.
std::vector<Found> ScanDigests(const std::vector<std::string>& lines,
                               const std::optional<NamedAlgorithm>& list_algorithm = std::nullopt);

}  // namespace corvane
