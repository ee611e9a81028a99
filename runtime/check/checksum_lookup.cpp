#include "runtime/check/checksum_lookup.h"

#include <algorithm>
#include <fstream>

#include "runtime/text/path_text.h"

namespace corvane {

namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr bool kFoldCase = true;
#else
constexpr bool kFoldCase = false;
#endif

struct ListName {
  std::string name;  // lowercase; NAME stands for the file's own name
  std::optional<Algorithm> algorithm;
};

// In the order they are asked: the file's own lists, then the folder's.
std::vector<ListName> ListNames(const std::string& own) {
  std::vector<ListName> names;
  const struct {
    const char* extension;
    Algorithm algorithm;
  } kinds[] = {{"md5", Algorithm::Md5}, {"sha1", Algorithm::Sha1}, {"sha256", Algorithm::Sha256},
               {"sha512", Algorithm::Sha512}};
  for (const auto& kind : kinds) {
    names.push_back({own + "." + kind.extension, kind.algorithm});
    names.push_back({own + "." + kind.extension + "sum", kind.algorithm});
  }
  for (const auto& kind : kinds) {
    const std::string upper = kind.extension;
    for (const std::string& folder_list : {upper + "sums", upper + "sums.txt", upper + "sum.txt"})
      names.push_back({folder_list, kind.algorithm});
  }
  for (const std::string mixed : {"checksum", "checksums", "checksums.txt"}) names.push_back({mixed, std::nullopt});
  return names;
}

// NAME-CHECKSUM, as Fedora names its lists: any algorithm, in BSD form.
bool IsNamedChecksum(const std::string& lowercase) {
  constexpr std::string_view kSuffix = "-checksum";
  return lowercase.size() > kSuffix.size() && lowercase.ends_with(kSuffix);
}

std::size_t OwnLists() { return 8; }  // NAME.md5 ... NAME.sha512sum: each may hold a bare digest

}  // namespace

std::optional<std::string> ReadChecksumList(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error) || fs::file_size(path, error) > kChecksumFileLimit || error) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::string bytes(kChecksumFileLimit + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > kChecksumFileLimit) return std::nullopt;  // grew meanwhile
  return bytes;
}

bool IsChecksumListName(const fs::path& file, std::optional<Algorithm>* algorithm) {
  const std::string name = LowerAscii(PathUtf8(file.filename()));
  const std::size_t dot = name.rfind('.');
  const std::string own = dot == std::string::npos ? name : name.substr(0, dot);
  for (const ListName& list : ListNames(own)) {
    if (list.name != name) continue;
    if (algorithm) *algorithm = list.algorithm;
    return true;
  }
  if (algorithm) *algorithm = std::nullopt;
  return IsNamedChecksum(name);
}

std::vector<ListBeside> ListsNaming(const fs::path& file) {
  std::vector<ListBeside> lists;
  for (auto& [list, lines] : ListsBeside(file)) {
    (void)lines;
    if (list.listing.Names()) lists.push_back(std::move(list));
  }
  return lists;
}

std::vector<std::pair<ListBeside, std::vector<ChecksumLine>>> ListsBeside(const fs::path& file) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const std::string own = LowerAscii(PathUtf8(file.filename()));
  const std::vector<ListName> wanted = ListNames(own);
  std::vector<std::vector<fs::path>> found(wanted.size() + 1);  // the last: NAME-CHECKSUM lists
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = LowerAscii(PathUtf8(entry.path().filename()));
    const auto it = std::find_if(wanted.begin(), wanted.end(), [&](const ListName& list) { return list.name == name; });
    if (it != wanted.end()) {
      found[it - wanted.begin()].push_back(entry.path());
    } else if (IsNamedChecksum(name)) {
      found.back().push_back(entry.path());
    }
  }
  const NameMatcher matcher{PathUtf8(folder), PathUtf8(file), kFoldCase};
  std::vector<std::pair<ListBeside, std::vector<ChecksumLine>>> lists;
  for (std::size_t i = 0; i < found.size(); ++i) {
    for (const fs::path& path : found[i]) {
      const std::optional<std::string> bytes = ReadChecksumList(path);
      if (!bytes) continue;
      const std::optional<Algorithm> algorithm = i < wanted.size() ? wanted[i].algorithm : std::nullopt;
      ListBeside list{path, PathUtf8(path), algorithm, ListingFor(*bytes, matcher, algorithm, i < OwnLists())};
      lists.emplace_back(std::move(list), ChecksumLines(*bytes, algorithm));
    }
  }
  return lists;
}

}  // namespace corvane
