// What a check reads through the file layer: a folder's names, and small
// files read whole, never a device or a pipe, never more than asked.

#include "runtime/files/folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "tests/scripted_files.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

class SmallFiles : public ::testing::Test {
 protected:
  SmallFiles() : dir_(fs::temp_directory_path() / ("corvane-folder-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
  }
  ~SmallFiles() override { fs::remove_all(dir_); }
  fs::path Write(const std::string& name, const std::string& content) {
    std::ofstream(dir_ / name, std::ios::binary) << content;
    return dir_ / name;
  }
  fs::path dir_;
};

TEST_F(SmallFiles, AreReadWholeUpToTheirLimit) {
  const struct {
    std::string content;
    std::uint64_t limit;
    bool read;
  } cases[] = {
      {"", 16, true},
      {"abc", 16, true},
      {std::string(16, 'x'), 16, true},
      {std::string(17, 'x'), 16, false},
      {std::string(3 << 20, 'y'), 4 << 20, true},  // many reads
  };
  for (const auto& c : cases) {
    const SmallFile read = ReadSmallFile(Write("list", c.content), c.limit);
    if (c.read) {
      ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.content.size();
      EXPECT_EQ(std::get<std::string>(read), c.content);
    } else {
      EXPECT_TRUE(std::holds_alternative<TooLarge>(read)) << c.content.size();
    }
  }
}

// What the system says of a file's size is no limit: /proc's say 0, and a
// file may grow while it is read.
TEST_F(SmallFiles, AFileLargerThanItSaidIsTooLarge) {
  const auto said = [](std::string content, std::uint64_t size) {
    return [content, size](const fs::path&) -> OpenedFile {
      return std::make_unique<testing::ScriptedFile>(content, size);
    };
  };
  EXPECT_TRUE(std::holds_alternative<TooLarge>(ReadSmallFile("x", 100, said(std::string(101, 'z'), 0))));
  EXPECT_EQ(std::get<std::string>(ReadSmallFile("x", 100, said("proc", 0))), "proc");
  EXPECT_EQ(ReadSmallFile("x", 100, [](const fs::path&) -> OpenedFile {
              return std::make_unique<testing::ScriptedFile>(std::string(50, 'e'), 50, testing::Change::ReadError);
            }),
            SmallFile(FileError::ReadError));
}

TEST_F(SmallFiles, OnlyRegularFilesAreRead) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder");
  EXPECT_EQ(ReadSmallFile(dir_ / "fifo", 100), SmallFile(FileError::NotRegular)) << "a pipe would never end";
  EXPECT_EQ(ReadSmallFile(dir_ / "folder", 100), SmallFile(FileError::IsFolder));
  EXPECT_EQ(ReadSmallFile(dir_ / "missing", 100), SmallFile(FileError::NotFound));
  EXPECT_EQ(ReadSmallFile("/dev/zero", 100), SmallFile(FileError::NotRegular));
}

TEST_F(SmallFiles, AFolderGivesTheNamesInIt) {
  Write("a.iso", "a");
  Write("SHA256SUMS", "s");
  fs::create_directory(dir_ / "sub");
  std::vector<fs::path> names = FolderNames(dir_);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<fs::path>{"SHA256SUMS", "a.iso", "sub"}));
  EXPECT_TRUE(FolderNames(dir_ / "missing").empty());
  EXPECT_TRUE(FolderNames(dir_ / "a.iso").empty()) << "a file is no folder";
}

}  // namespace
}  // namespace corvane
