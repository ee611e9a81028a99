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
  bool own;  // NAME.md5 ... NAME.sha512sum: may hold one bare digest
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
    names.push_back({own + "." + kind.extension, kind.algorithm, true});
    names.push_back({own + "." + kind.extension + "sum", kind.algorithm, true});
  }
  for (const auto& kind : kinds) {
    const std::string tool = kind.extension;
    for (const std::string& folder_list : {tool + "sums", tool + "sums.txt", tool + "sum.txt"})
      names.push_back({folder_list, kind.algorithm, false});
  }
  for (const std::string mixed : {"checksum", "checksums", "checksums.txt"})
    names.push_back({mixed, std::nullopt, false});
  return names;
}

// NAME-CHECKSUM, as Fedora names its lists: any algorithm, in BSD form.
bool IsNamedChecksum(const std::string& lowercase) {
  constexpr std::string_view kSuffix = "-checksum";
  return lowercase.size() > kSuffix.size() && lowercase.ends_with(kSuffix);
}

// Reads each checksum list in the file's folder, in the order they are
// asked, and hands it on with what its name says, one list at a time.
template <typename Visit>
void ForEachListBeside(const fs::path& file, Visit visit) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const std::vector<ListName> wanted = ListNames(LowerAscii(PathUtf8(file.filename())));
  const ListName named_checksum{{}, std::nullopt, false};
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
  for (std::size_t i = 0; i < found.size(); ++i) {
    const ListName& kind = i < wanted.size() ? wanted[i] : named_checksum;
    for (const fs::path& path : found[i]) {
      const std::optional<std::string> bytes = ReadChecksumList(path);
      if (!bytes) continue;
      visit(ListBeside{path, PathUtf8(path), kind.algorithm, ListingFor(*bytes, matcher, kind.algorithm, kind.own)},
            *bytes);
    }
  }
}

}  // namespace

std::optional<std::string> ReadChecksumList(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error || size > kChecksumFileLimit) return std::nullopt;
  // Read as it is now, not as it was sized: a list may grow meanwhile.
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(size));
  char chunk[16 << 10];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kChecksumFileLimit) return std::nullopt;
  }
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
  ForEachListBeside(file, [&](ListBeside list, std::string_view) {
    if (list.listing.Names()) lists.push_back(std::move(list));
  });
  return lists;
}

std::vector<std::pair<ListBeside, std::vector<ChecksumLine>>> ListsBeside(const fs::path& file) {
  std::vector<std::pair<ListBeside, std::vector<ChecksumLine>>> lists;
  ForEachListBeside(file, [&](ListBeside list, std::string_view bytes) {
    std::vector<ChecksumLine> lines = ChecksumLines(bytes, list.algorithm);
    lists.emplace_back(std::move(list), std::move(lines));
  });
  return lists;
}

}  // namespace corvane
