#pragma once
// What the system says of a path before anything is opened: whether a file
// is there and of which kind, its size, and whether the path's last name
// is a link (not followed); and the path with every link resolved. A list
// of a million files is looked at once each: one question per path.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "runtime/files/file_source.h"

namespace corvane {

struct PathFacts {
  enum class Kind { Missing, File, Folder, Link, Other };
  Kind kind = Kind::Missing;
  std::uint64_t size = 0;  // a regular file's
  // Why the system would not say (a folder on the way that may not be
  // searched: NoPermission); the kind is Missing then.
  std::optional<FileError> error;
};

// The path's last name is not followed if it is a link (Windows: any
// reparse point: a symbolic link, a junction, a mount point).
PathFacts LookAt(const std::filesystem::path& path);

// `path` with every link on the way resolved, absolute; nullopt when the
// system cannot say (a name missing, a loop of links).
std::optional<std::filesystem::path> RealPath(const std::filesystem::path& path);

}  // namespace corvane
