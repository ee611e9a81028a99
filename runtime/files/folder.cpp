#include "runtime/files/folder.h"

#include <algorithm>

namespace corvane {

std::vector<std::filesystem::path> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    names.push_back(it->path().filename());
  return names;
}

SmallFile ReadSmallFile(const std::filesystem::path& path, std::uint64_t limit, const FileOpener& open) {
  OpenedFile opened = open(path);
  if (const FileError* error = std::get_if<FileError>(&opened)) return *error;
  FileSource& file = *std::get<std::unique_ptr<FileSource>>(opened);
  if (file.size() > limit) return TooLarge{};
  std::string bytes(static_cast<std::size_t>(std::max<std::uint64_t>(file.size(), 1)) + 1, '\0');
  std::size_t count = 0;
  for (;;) {
    if (count == bytes.size()) {
      if (count > limit) return TooLarge{};
      bytes.resize(std::min<std::uint64_t>(bytes.size() * 2, limit + 1));
    }
    const std::int64_t n = file.Read(count, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()) + count,
                                                      bytes.size() - count));
    if (n < 0) return FileError::ReadError;
    if (n == 0) break;
    count += static_cast<std::size_t>(n);
  }
  if (count > limit) return TooLarge{};
  bytes.resize(count);
  return bytes;
}

}  // namespace corvane
