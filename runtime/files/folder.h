#pragma once
// What a folder holds, and small files read whole: what a check reads
// beside a file (the names around it, the checksum lists among them).

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "runtime/files/file_source.h"

namespace corvane {

// The names of everything in `folder` (file names, not paths), in the
// order the system lists them; none when it cannot be listed.
std::vector<std::filesystem::path> FolderNames(const std::filesystem::path& folder);

// A file larger than it may be.
struct TooLarge {
  friend bool operator==(TooLarge, TooLarge) = default;
};

using SmallFile = std::variant<std::string, TooLarge, FileError>;

// The whole file at `path`, if it holds at most `limit` bytes, read as it
// is now, not as it was sized (it may grow meanwhile). Only a regular file
// is read: a folder, a device or a pipe is a FileError, as for a digest.
SmallFile ReadSmallFile(const std::filesystem::path& path, std::uint64_t limit,
                        const FileOpener& open = OpenFileSource);

}  // namespace corvane
