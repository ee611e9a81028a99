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

#include <optional>
#include <string>
#include <vector>

#include "runtime/check/algorithm_names.h"
#include "runtime/check/checksum_list.h"
#include "runtime/check/findings.h"

namespace corvane {

// One value the text gives.
struct Found {
  std::optional<std::string> name;      // the file it is of, as written; nullopt: it names none
  std::optional<WrittenDigest> digest;  // nullopt: `problem` says why it is none to check
  std::optional<ValueProblem> problem;
};

// `lines`: UTF-8, without line ends; `list_algorithm`: what a list's name
// says its untagged lines hold.
std::vector<Found> ScanDigests(const std::vector<std::string>& lines,
                               const std::optional<NamedAlgorithm>& list_algorithm = std::nullopt);

}  // namespace corvane
