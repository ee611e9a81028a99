#pragma once
// What a check of a file reads from its folder, through the file layer:
// the names in it, and the checksum lists among them (at most 16 MiB
// each), once per digest and off the window's thread. What they say is
// the check's affair (runtime/check/checksum_lookup.h).

#include <filesystem>
#include <functional>

#include "runtime/check/checksum_lookup.h"
#include "runtime/files/file_source.h"

namespace corvane {

// `stopped` is asked before each file is read: nothing more is read once it
// says so.
Beside ReadBeside(const std::filesystem::path& file, const std::function<bool()>& stopped = {},
                  const FileOpener& open = OpenFileSource);

}  // namespace corvane
