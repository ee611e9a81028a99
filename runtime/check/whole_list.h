#pragma once
// A checksum list read whole, for verifying every file it names: each value
// becomes an entry with its line's number, and each line no format reads
// becomes an entry of its own that says so, so that one odd line never
// drops the list. The formats are the digest scan's (digest_scan.h: GNU and
// BSD lines, their escapes, PGP's clear signature, comments, tools' output)
// with SFV's besides; the text as ChecksumText reads it (UTF-8 with or
// without its mark, UTF-16 with its mark, GBK; LF or CRLF). A plain
// function of the list's bytes: the list is read by its caller.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/check/checksum_list.h"

namespace corvane {

// Why a line gives no entry that can be checked.
enum class LineFault : std::uint8_t {
  NoFormat,        // no list format reads the line
  NoName,          // a value that names no file, in a list of a folder
  OtherAlgorithm,  // a digest in an algorithm Corvane does not compute (BLAKE2b, SHA3-256 ...)
  WrongLength,     // digits of another length than its algorithm gives
  NotOfItsTag,     // a tag's value that is no digest of the tag's algorithm
  Truncated,       // cut short, as a narrow console shows a table
};

struct ListEntry {
  std::size_t line = 0;  // counted from 1
  // UTF-8: the file's name as listed (escapes undone); for a line no format
  // reads, the line itself, cut to kShownLine bytes.
  std::string name;
  std::optional<WrittenDigest> digest;  // nullopt: `fault` says why
  std::optional<LineFault> fault;
  // The line was read as GBK: on a disk whose names are bytes, the file
  // may have the name's GBK bytes instead of its UTF-8.
  bool gbk = false;
};

// The most of a line no format reads that an entry keeps.
inline constexpr std::size_t kShownLine = 256;

// Hands every entry of the list `bytes` to `each`, in the list's order
// (but for a record's values, as PowerShell's Format-List prints them,
// which come once the record ends), until `each` says false (a run that
// was stopped).
// `list_name` (UTF-8, the list's file name) says which algorithm its
// untagged lines hold (SHA256SUMS, NAME.md5) and, for a file's own list
// (NAME.sha256), which file a value alone is of.
void ReadWholeList(std::string_view bytes, std::string_view list_name, const std::function<bool(ListEntry&&)>& each);
std::vector<ListEntry> ReadWholeList(std::string_view bytes, std::string_view list_name);

// The file a file's own list is of, by the list's name ("a.iso" for
// "a.iso.sha256" and "a.iso.sha256.txt"); nullopt for a folder's list.
std::optional<std::string> OwnListsFile(std::string_view list_name);

}  // namespace corvane
