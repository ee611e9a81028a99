#pragma once
// A file the user asked for, written whole: the bytes go to a new file
// beside it first, which then takes the name, so that a write that fails
// halfway (a full disk, a lost device) leaves whatever had the name as it
// was and nothing else behind.

#include <filesystem>
#include <optional>
#include <string_view>

namespace corvane {

enum class WriteError {
  NoPermission,
  NoFolder,  // the folder to write in is not there
  IsFolder,  // the name is a folder's
  NoSpace,
  Failed,    // any other fault of the system or the device
};

std::optional<WriteError> WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace corvane
