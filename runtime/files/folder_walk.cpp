#include "runtime/files/folder_walk.h"

#include <algorithm>
#include <system_error>

#include "runtime/files/path_facts.h"

namespace corvane {

namespace fs = std::filesystem;

namespace {

bool Inside(const fs::path& real, const fs::path& root) {
  const fs::path relative = real.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

class Walk {
 public:
  Walk(const fs::path& folder, const std::atomic<bool>* cancel)
      : folder_(folder), root_(RealPath(folder).value_or(folder)), cancel_(cancel) {}

  std::vector<WalkedFile> Run() {
    Folder({});
    // Each path's key made once, not at each of the sort's comparisons.
    std::vector<std::pair<std::u8string, std::size_t>> keys;
    keys.reserve(found_.size());
    for (std::size_t i = 0; i < found_.size(); ++i) keys.emplace_back(found_[i].relative.generic_u8string(), i);
    std::sort(keys.begin(), keys.end());
    std::vector<WalkedFile> sorted;
    sorted.reserve(found_.size());
    for (const auto& key : keys) sorted.push_back(std::move(found_[key.second]));
    return sorted;
  }

 private:
  bool Cancelled() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }

  void Folder(const fs::path& relative) {
    std::error_code error;
    fs::directory_iterator it(folder_ / relative, error);
    if (error) return Unlisted(relative, error);
    for (; it != fs::directory_iterator() && !Cancelled(); it.increment(error)) {
      if (error) return Unlisted(relative, error);
      Entry(relative / it->path().filename());
    }
    if (error) Unlisted(relative, error);
  }

  void Entry(const fs::path& relative) {
    const PathFacts facts = LookAt(folder_ / relative);
    switch (facts.kind) {
      case PathFacts::Kind::File: return Add(relative, WalkedFile::Skip::None, facts.size);
      case PathFacts::Kind::Folder: return Folder(relative);
      case PathFacts::Kind::Link: return Link(relative);
      case PathFacts::Kind::Other: return Add(relative, WalkedFile::Skip::NotRegular);
      case PathFacts::Kind::Missing:  // gone since it was listed, or not to be asked
        if (facts.error) found_.push_back({relative, WalkedFile::Skip::Unlisted, 0, facts.error});
        return;
    }
  }

  // A link is a file of the folder only where it leads to one inside it;
  // a folder it leads to inside is walked where it is, so nothing comes
  // twice and no loop of links is walked for ever.
  void Link(const fs::path& relative) {
    const std::optional<fs::path> real = RealPath(folder_ / relative);
    if (!real || !Inside(*real, root_)) return Add(relative, WalkedFile::Skip::LinkOut);
    const PathFacts target = LookAt(*real);
    switch (target.kind) {
      case PathFacts::Kind::File: return Add(relative, WalkedFile::Skip::None, target.size);
      case PathFacts::Kind::Folder: return Add(relative, WalkedFile::Skip::LinkedFolder);
      default: return Add(relative, WalkedFile::Skip::NotRegular);
    }
  }

  void Add(const fs::path& relative, WalkedFile::Skip skip, std::uint64_t size = 0) {
    found_.push_back({relative, skip, size, std::nullopt});
  }

  void Unlisted(const fs::path& relative, const std::error_code& error) {
    const FileError why =
        error == std::errc::permission_denied ? FileError::NoPermission : FileError::ReadError;
    found_.push_back({relative, WalkedFile::Skip::Unlisted, 0, why});
  }

  const fs::path folder_;
  const fs::path root_;  // the folder with its links resolved
  const std::atomic<bool>* cancel_;
  std::vector<WalkedFile> found_;
};

}  // namespace

std::vector<WalkedFile> WalkFolder(const fs::path& folder, const std::atomic<bool>* cancel) {
  return Walk(folder, cancel).Run();
}

}  // namespace corvane
