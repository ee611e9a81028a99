#include "runtime/core/read_beside.h"

#include "runtime/files/folder.h"
#include "runtime/text/path_text.h"

namespace corvane {

Beside ReadBeside(const std::filesystem::path& file, const std::function<bool()>& stopped, const FileOpener& open) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  const std::vector<std::filesystem::path> names = FolderNames(folder);
  std::vector<std::string> utf8;
  for (const std::filesystem::path& name : names) utf8.push_back(PathUtf8(name));
  std::vector<ListRead> lists;
  for (const ListToRead& list : ListsToRead(utf8, PathUtf8(file.filename()))) {
    if (stopped && stopped()) break;
    ListRead read{list, folder / names[list.index]};
    SmallFile small = ReadSmallFile(read.path, kChecksumFileLimit, open);
    if (std::string* bytes = std::get_if<std::string>(&small)) read.bytes = std::move(*bytes);
    // A list larger than any list is said so; one that is no regular file
    // that can be read (a folder, a device, gone meanwhile) is passed over.
    read.too_large = std::holds_alternative<TooLarge>(small);
    lists.push_back(std::move(read));
  }
  return ListsBesideOf(file, std::move(utf8), lists);
}

}  // namespace corvane
