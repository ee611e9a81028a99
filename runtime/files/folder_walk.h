#pragma once
// Every file under a folder, for the digests of a whole folder: walked
// depth first, each path looked at once without opening it, and handed
// back in one stable order, whatever order the system lists them in. What
// is not a regular file inside the folder comes back too, as skipped with
// the reason, so that nothing under the folder goes unmentioned.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "runtime/files/file_source.h"

namespace corvane {

struct WalkedFile {
  // Why a path under the folder is not read.
  enum class Skip {
    None,        // a regular file, to be read
    NotRegular,  // a device, a FIFO or a socket
    LinkOut,     // a link that leads out of the folder (or nowhere)
    LinkedFolder,  // a link to a folder inside it, whose files are walked where they are
    Unlisted,    // a folder that could not be listed: `error` says why
  };
  std::filesystem::path relative;  // to the folder walked
  Skip skip = Skip::None;
  std::uint64_t size = 0;  // a regular file's, as looked at
  std::optional<FileError> error;
};

// Every path under `folder` but its subfolders themselves, sorted by the
// relative path's bytes with '/' between names (as `LC_ALL=C sort` orders
// `find`'s output). A link to a regular file inside the folder is a file
// of it; no link is followed out of it. Stops early, with what it has,
// once `cancel` is set.
std::vector<WalkedFile> WalkFolder(const std::filesystem::path& folder,
                                   const std::atomic<bool>* cancel = nullptr);

}  // namespace corvane
