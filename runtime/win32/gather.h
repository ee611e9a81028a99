#pragma once
// Explorer's verb on several selected files starts one program per file,
// each with one file. The programs started together hand their files to
// the first, which opens them all in one window (runtime/shell/gathering.h
// says how long it waits and what it takes).

#include <filesystem>
#include <vector>

namespace corvane::win32 {

struct Gathered {
  // Another program took the file: this one ends without a window.
  bool handed_over = false;
  // Otherwise the files to open: this program's own first, then those the
  // others sent, in the order they came.
  std::vector<std::filesystem::path> paths;
};

// For a program given exactly one file, `path` absolute, before its window
// opens. It may wait a few seconds at most.
Gathered GatherStartFile(const std::filesystem::path& path);

}  // namespace corvane::win32
