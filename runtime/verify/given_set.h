#pragma once
// Files a user gives at once to be digested (dropped together, named on
// the command line, sent from a file manager): each file given, and every
// file under each folder given, named relative to one folder they share,
// in one stable order (the names' bytes, as `LC_ALL=C sort` orders them),
// each file once however often it was given. What under a folder is no
// regular file, or leads out of it, comes back as skipped with the reason.

#include <atomic>
#include <filesystem>
#include <vector>

#include "runtime/files/folder_walk.h"

namespace corvane::verify {

struct GivenSet {
  // The folder the names are relative to: a folder given alone, else the
  // deepest folder holding every path given.
  std::filesystem::path folder;
  // `relative` to `folder`; a path given that is not there is NotFound.
  std::vector<WalkedFile> files;
};

// `paths` absolute. Stops early, with what it has, once `cancel` is set.
GivenSet GatherGiven(const std::vector<std::filesystem::path>& paths, const std::atomic<bool>* cancel = nullptr);

// A name of the set as a run stores it, and back: the system's bytes on
// POSIX, UTF-8 on Windows; '/' between folders on both.
std::string GivenName(const std::filesystem::path& relative);
std::filesystem::path GivenPath(std::string_view name);

}  // namespace corvane::verify
