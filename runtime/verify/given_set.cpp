#include "runtime/verify/given_set.h"

#include <algorithm>
#include <set>

#include "runtime/files/path_facts.h"
#include "runtime/text/path_text.h"

namespace corvane::verify {

namespace fs = std::filesystem;

namespace {

// The deepest folder holding every path in `folders`.
fs::path SharedFolder(const std::vector<fs::path>& folders) {
  fs::path shared = folders.front();
  for (const fs::path& folder : folders) {
    fs::path common;
    auto a = shared.begin(), b = folder.begin();
    for (; a != shared.end() && b != folder.end() && *a == *b; ++a, ++b) common /= *a;
    shared = common;
  }
  return shared;
}

// A path given itself was chosen by the user: a link is followed, to a
// file or a folder, wherever it leads.
void Take(const fs::path& path, const fs::path& relative, GivenSet& set, const std::atomic<bool>* cancel) {
  PathFacts facts = LookAt(path);
  if (facts.kind == PathFacts::Kind::Link) {
    const std::optional<fs::path> real = RealPath(path);
    facts = real ? LookAt(*real) : PathFacts{};
  }
  switch (facts.kind) {
    case PathFacts::Kind::File: set.files.push_back({relative, WalkedFile::Skip::None, facts.size, std::nullopt}); return;
    case PathFacts::Kind::Folder:
      for (WalkedFile& file : WalkFolder(path, cancel)) {
        file.relative = relative / file.relative;
        set.files.push_back(std::move(file));
      }
      return;
    case PathFacts::Kind::Other: set.files.push_back({relative, WalkedFile::Skip::NotRegular, 0, std::nullopt}); return;
    case PathFacts::Kind::Link:  // a link to a link that leads nowhere
    case PathFacts::Kind::Missing:
      set.files.push_back({relative, WalkedFile::Skip::Unlisted, 0, facts.error.value_or(FileError::NotFound)});
      return;
  }
}

}  // namespace

GivenSet GatherGiven(const std::vector<fs::path>& given, const std::atomic<bool>* cancel) {
  GivenSet set;
  if (given.empty()) return set;
  std::vector<fs::path> paths;
  std::set<fs::path> seen;
  for (const fs::path& path : given)
    if (seen.insert(path.lexically_normal()).second) paths.push_back(path.lexically_normal());
  if (paths.size() == 1 && LookAt(paths.front()).kind == PathFacts::Kind::Folder) {
    set.folder = paths.front();
    if (set.folder.has_filename() == false) set.folder = set.folder.parent_path();
    set.files = WalkFolder(set.folder, cancel);
    return set;
  }
  std::vector<fs::path> folders;
  for (const fs::path& path : paths) folders.push_back(path.parent_path());
  set.folder = SharedFolder(folders);
  for (const fs::path& path : paths) {
    if (cancel && cancel->load(std::memory_order_relaxed)) break;
    // Paths on two of Windows' drives share no folder: each keeps its whole path.
    const fs::path relative = path.lexically_relative(set.folder);
    Take(path, relative.empty() ? path : relative, set, cancel);
  }
  std::sort(set.files.begin(), set.files.end(), [](const WalkedFile& a, const WalkedFile& b) {
    return GivenName(a.relative) < GivenName(b.relative);
  });
  // A file given and also under a folder given comes once.
  set.files.erase(std::unique(set.files.begin(), set.files.end(),
                              [](const WalkedFile& a, const WalkedFile& b) { return a.relative == b.relative; }),
                  set.files.end());
  return set;
}

std::string GivenName(const fs::path& relative) {
#ifdef _WIN32
  return PathUtf8(relative.generic_wstring());
#else
  return relative.generic_string();
#endif
}

fs::path GivenPath(std::string_view name) {
#ifdef _WIN32
  return PathOf(name);
#else
  return fs::path(std::string(name));
#endif
}

}  // namespace corvane::verify
