#pragma once
// The checksum lists beside a digested file: which names in its folder are
// lists (runtime/check/list_names.h), the file's own first, and what each,
// once read, says of the file and of every other file it names. Names
// compare as the system compares them: exactly on Linux (a name in another
// case only where no file has it as written), without regard to case on
// Windows. Plain functions of what the caller read: lists over 16 MiB are
// not to be read.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runtime/check/checksum_list.h"
#include "runtime/check/list_names.h"

namespace corvane {

inline constexpr std::uint64_t kChecksumFileLimit = 16 << 20;

// One checksum list beside a file, and what it says.
struct ListBeside {
  std::filesystem::path path;
  std::string path_utf8;
  std::string name;  // UTF-8, its file name
  ListKind kind;
  Listing listing;                     // of the file
  std::vector<ChecksumLine> entries;  // every file it names, with its digest
};

// What the file's folder says of it.
struct Beside {
  std::vector<ListBeside> lists;      // in the order they are asked: the file's own, then the folder's
  std::vector<std::string> folder;    // UTF-8: the names in the folder
  std::vector<std::string> too_large;  // UTF-8: lists not read, being over 16 MiB
};

// A name in the file's folder that is a checksum list: its place among the
// folder's names, and what its name says of it.
struct ListToRead {
  std::size_t index;
  ListKind kind;
};

// The lists among `folder` (UTF-8 names) beside the file named
// `file_name`, in the order they are to be asked.
std::vector<ListToRead> ListsToRead(const std::vector<std::string>& folder, std::string_view file_name);

// A list as the caller read it: its bytes, or none (over 16 MiB, or no
// regular file that could be read: a folder, a device, gone meanwhile).
struct ListRead {
  ListToRead list;
  std::filesystem::path path;
  std::optional<std::string> bytes;
  bool too_large = false;
};

// What the lists read say of `file`, in their order; `folder`: the names in
// its folder, as ListsToRead had them.
Beside ListsBesideOf(const std::filesystem::path& file, std::vector<std::string> folder,
                     const std::vector<ListRead>& lists);

#ifdef _WIN32
inline constexpr bool kFoldCase = true;
#else
inline constexpr bool kFoldCase = false;
#endif

}  // namespace corvane
