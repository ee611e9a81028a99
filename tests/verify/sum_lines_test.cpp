// Digests written as the sum tools write them: coreutils' own md5sum -c
// (the oracle) checks the list unchanged, whatever the names hold, and the
// program's list reader reads it back to the same names and digests.

#include "runtime/check/sum_lines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/check/whole_list.h"
#include "runtime/hash/hasher.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// A line is the digest, two spaces, then the name. A name holding a backslash, line break or
// carriage return has them escaped as \\, \n and \r, and its line then starts with a backslash.
// Spaces, '/' and UTF-8 pass through unchanged.
TEST(SumLines, EscapeAsCoreutilsDoes) {
  const struct {
    std::string name;
    std::string line;
  } cases[] = {
      {"plain.txt", "900150983cd24fb0d6963f7d28e17f72  plain.txt\n"},
      {"with space", "900150983cd24fb0d6963f7d28e17f72  with space\n"},
      {"中文.txt", "900150983cd24fb0d6963f7d28e17f72  中文.txt\n"},
      {"back\\slash", "\\900150983cd24fb0d6963f7d28e17f72  back\\\\slash\n"},
      {"new\nline", "\\900150983cd24fb0d6963f7d28e17f72  new\\nline\n"},
      {"carriage\rreturn", "\\900150983cd24fb0d6963f7d28e17f72  carriage\\rreturn\n"},
      {"sub/nested", "900150983cd24fb0d6963f7d28e17f72  sub/nested\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(SumLine({c.name, "900150983cd24fb0d6963f7d28e17f72"}), c.line) << c.name;
}

TEST(SumLines, AListIsSortedByTheNamesBytes) {
  // Sorted by the names' bytes, not by digest. ' ' (0x20) comes before '.' (0x2E), which comes
  // before '/' (0x2F), and the high UTF-8 lead byte of "中" sorts after "b".
  const std::string list = SumList({{"b", "2"}, {"中", "4"}, {"a/x", "3"}, {"a.txt", "1"}, {"a b", "0"}});
  EXPECT_EQ(list, "0  a b\n1  a.txt\n3  a/x\n2  b\n4  中\n");
}

class SumListChecked : public ::testing::Test {
 protected:
  // The folder is named by the process id. dir_/sub is made up front so "sub/nested" can be
  // written.
  SumListChecked() : dir_(fs::temp_directory_path() / ("corvane-sums-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_ / "sub");
  }
  ~SumListChecked() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(SumListChecked, ByMd5sumAndReadBackWhole) {
  const std::vector<std::string> names = {"plain.txt", "with space", "中文.txt", "back\\slash",
                                          "new\nline", "carriage\rreturn", "sub/nested", " leading space", "trailing space "};
  std::vector<SumOfFile> sums;
  for (const std::string& name : names) {
    const std::string content = "content of " + name;
    // u8path keeps the name's UTF-8 bytes, so the file on disk is named exactly as the list writes
    // it, including its line break or carriage return.
    std::ofstream(dir_ / fs::u8path(name), std::ios::binary) << content;
    sums.push_back({name, HexDigest(Algorithm::Md5, content)});
  }
  const std::string list = SumList(sums);
  std::ofstream(dir_ / "MD5SUMS", std::ios::binary) << list;

  // --strict fails on any malformed line and --quiet prints only failures. An exit of zero means
  // md5sum parsed every escaped line and every file matched.
  const std::string command = "cd '" + dir_.string() + "' && md5sum -c --quiet --strict MD5SUMS";
  EXPECT_EQ(std::system(command.c_str()), 0) << list;

  // The list is read back from its text, and its entries come out in the list's byte order.
  // Sorting sums with std::string's byte-wise < puts them in the same order for the pairwise
  // compare.
  std::vector<ListEntry> read = ReadWholeList(list, "MD5SUMS");
  ASSERT_EQ(read.size(), names.size());
  std::sort(sums.begin(), sums.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].name, sums[i].name);
    ASSERT_TRUE(read[i].digest);
    EXPECT_EQ(read[i].digest->hex, sums[i].hex);
  }
}

}  // namespace
}  // namespace corvane
