// A folder walked for its files: every path under it in one sorted order,
// links followed only inside it, and what is no regular file named with
// the reason, never opened.

#include "runtime/files/folder_walk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/as_ordinary_user.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using Skip = WalkedFile::Skip;

class FolderWalk : public ::testing::Test {
 protected:
  FolderWalk() : top_(fs::temp_directory_path() / ("corvane-walk-" + std::to_string(::getpid()))) {
    fs::create_directories(top_ / "walked");
  }
  ~FolderWalk() override {
    std::error_code ignored;
    fs::permissions(top_ / "walked" / "closed", fs::perms::owner_all, ignored);
    fs::remove_all(top_);
  }
  fs::path Walked() const { return top_ / "walked"; }
  void Write(const fs::path& relative, const std::string& content) {
    fs::create_directories((Walked() / relative).parent_path());
    std::ofstream(Walked() / relative, std::ios::binary) << content;
  }
  // The walk as (relative path, skip, size) triples.
  static std::vector<std::tuple<std::string, Skip, std::uint64_t>> Seen(const std::vector<WalkedFile>& walked) {
    std::vector<std::tuple<std::string, Skip, std::uint64_t>> seen;
    for (const WalkedFile& file : walked) seen.emplace_back(file.relative.generic_string(), file.skip, file.size);
    return seen;
  }
  fs::path top_;
};

TEST_F(FolderWalk, GivesEveryPathUnderItSortedWithWhatItIs) {
  Write("b.txt", "bb");
  Write("a b.txt", "a");
  Write("a/x.txt", "xxx");
  Write("a/deeper/y", "");
  Write("a.txt", "four");
  Write("中文.txt", "12345");
  std::ofstream(top_ / "outside.txt") << "not walked";
  fs::create_symlink("b.txt", Walked() / "to-b");                       // a link to a file inside
  fs::create_symlink("../outside.txt", Walked() / "to-outside");        // a link out
  fs::create_symlink("a", Walked() / "to-a");                           // a link to a folder inside
  fs::create_symlink("nowhere", Walked() / "dangling");                 // a link to nothing
  fs::create_symlink("..", Walked() / "a" / "up");                      // a loop: the folder itself
  ASSERT_EQ(::mkfifo((Walked() / "fifo").c_str(), 0600), 0);

  const std::vector<std::tuple<std::string, Skip, std::uint64_t>> expected = {
      {"a b.txt", Skip::None, 1},
      {"a.txt", Skip::None, 4},
      {"a/deeper/y", Skip::None, 0},
      {"a/up", Skip::LinkedFolder, 0},  // the folder itself
      {"a/x.txt", Skip::None, 3},
      {"b.txt", Skip::None, 2},
      {"dangling", Skip::LinkOut, 0},
      {"fifo", Skip::NotRegular, 0},
      {"to-a", Skip::LinkedFolder, 0},
      {"to-b", Skip::None, 2},
      {"to-outside", Skip::LinkOut, 0},
      {"中文.txt", Skip::None, 5},
  };
  EXPECT_EQ(Seen(WalkFolder(Walked())), expected);
}

TEST_F(FolderWalk, AFolderReachedThroughALinkIsWalkedAsTheFolderItIs) {
  Write("real/inner/f", "f");
  fs::create_symlink(Walked() / "real", top_ / "alias");
  const std::vector<std::tuple<std::string, Skip, std::uint64_t>> expected = {{"inner/f", Skip::None, 1}};
  EXPECT_EQ(Seen(WalkFolder(top_ / "alias")), expected) << "a link inside it is inside, though the path differs";
}

TEST_F(FolderWalk, StopsWhenCancelled) {
  for (int i = 0; i < 10; ++i) Write("f" + std::to_string(i), "x");
  const std::atomic<bool> cancel{true};
  EXPECT_LT(WalkFolder(Walked(), &cancel).size(), 10u);
}

TEST_F(FolderWalk, AFolderThatCannotBeListedIsNamedWithWhy) {
  Write("open.txt", "o");
  Write("closed/hidden.txt", "h");
  fs::permissions(top_, fs::perms::all);
  fs::permissions(Walked(), fs::perms::all);
  fs::permissions(Walked() / "open.txt", fs::perms::all);
  fs::permissions(Walked() / "closed", fs::perms::none);
  const auto check = [&] {
    const std::vector<WalkedFile> walked = WalkFolder(Walked());
    return walked.size() == 2 && walked[0].relative == "closed" && walked[0].skip == Skip::Unlisted &&
           walked[0].error == FileError::NoPermission && walked[1].relative == "open.txt" &&
           walked[1].skip == Skip::None;
  };
  EXPECT_TRUE(testing::AsOrdinaryUser(check)) << "an unlistable folder was not named with its cause";
}

}  // namespace
}  // namespace corvane
