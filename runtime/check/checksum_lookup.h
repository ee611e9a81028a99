#pragma once
// The checksum lists beside a digested file that list it: its own (NAME.md5,
// NAME.md5sum, NAME.sha1, NAME.sha256, NAME.sha512 and their "sum" forms),
// then the folder's (MD5SUMS, SHA1SUMS, SHA256SUMS, SHA512SUMS, each also
// with ".txt", md5sum.txt, md5sums.txt, sha256sum.txt ..., and CHECKSUM,
// CHECKSUMS or NAME-CHECKSUM with lines of any algorithm in BSD form).
// Names match without regard to case; files over 16 MiB are not read.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/check/checksum_list.h"

namespace corvane {

inline constexpr std::uint64_t kChecksumFileLimit = 16 << 20;

// One checksum list beside a file, and what it says of it.
struct ListBeside {
  std::filesystem::path path;
  std::string path_utf8;
  std::optional<Algorithm> algorithm;  // what its name says, if anything
  Listing listing;
};

// The lists that name `file`, in the order they are asked: the file's own,
// then the folder's. Names compare as the system compares them: exactly on
// Linux, without regard to case on Windows.
std::vector<ListBeside> ListsNaming(const std::filesystem::path& file);

// Every checksum list in the file's folder, read whole, for what else they
// list (a mismatch's likely cause).
std::vector<std::pair<ListBeside, std::vector<ChecksumLine>>> ListsBeside(const std::filesystem::path& file);

// Whether a file's name is that of a checksum list (MD5SUMS, x.sha256 ...),
// and the algorithm it says.
bool IsChecksumListName(const std::filesystem::path& file, std::optional<Algorithm>* algorithm = nullptr);

// A checksum list's bytes, or nothing when it is no regular file or too large.
std::optional<std::string> ReadChecksumList(const std::filesystem::path& path);

}  // namespace corvane
