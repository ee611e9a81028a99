#include "runtime/check/checksum_lookup.h"

#include <algorithm>

#include "runtime/check/digest_scan.h"
#include "runtime/text/path_text.h"

namespace corvane {

std::vector<ListToRead> ListsToRead(const std::vector<std::string>& folder, std::string_view file_name) {
  std::vector<ListToRead> lists;
  for (std::size_t i = 0; i < folder.size(); ++i)
    if (std::optional<ListKind> kind = ListKindOf(folder[i], file_name); kind && folder[i] != file_name)
      lists.push_back({i, std::move(*kind)});
  // The file's own lists first, then the folder's, each group by name.
  std::sort(lists.begin(), lists.end(), [&](const ListToRead& a, const ListToRead& b) {
    if (a.kind.own != b.kind.own) return a.kind.own;
    return folder[a.index] < folder[b.index];
  });
  return lists;
}

Beside ListsBesideOf(const std::filesystem::path& file, std::vector<std::string> folder,
                     const std::vector<ListRead>& lists) {
  Beside beside;
  beside.folder = std::move(folder);
  const std::filesystem::path parent = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  const NameMatcher matcher{PathUtf8(parent), PathUtf8(file), kFoldCase, beside.folder};
  for (const ListRead& read : lists) {
    const std::string& name = beside.folder.at(read.list.index);
    if (read.too_large) beside.too_large.push_back(name);
    if (!read.bytes) continue;
    const std::vector<Found> found = ScanDigests(ChecksumFileLines(*read.bytes), read.list.kind.algorithm);
    beside.lists.push_back({read.path, PathUtf8(read.path), name, read.list.kind,
                            ListingFor(found, matcher, read.list.kind.own), ChecksumLines(found)});
  }
  return beside;
}

}  // namespace corvane
