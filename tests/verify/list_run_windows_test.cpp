// The run of a checksum list on Windows, for real under Wine: names with
// either separator and in any case find their files, a Chinese name from a
// UTF-8, GBK or UTF-16 list, a folder and the list itself, and names that
// would reach beyond the disk refused and never opened.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>

#include "runtime/hash/hasher.h"
#include "runtime/text/cp936.h"
#include "runtime/text/path_text.h"
#include "runtime/text/unicode.h"
#include "runtime/verify/list_run.h"

namespace corvane::verify {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Hex SHA-256 of the given bytes, from the program's own hasher. Each list line below pairs such a
// digest with a name, so a row matches exactly when the named file holds the same bytes.
std::string Sha256(std::string_view bytes) { return HexDigest(Algorithm::Sha256, bytes); }

// Each test gets a fresh folder under the temp directory, named by the process id, with lists/sub
// made ready. Write puts files into lists, which is also where the list itself is written, so
// every listed name resolves against that folder.
class WindowsListRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("corvane-run-" + std::to_string(GetCurrentProcessId()));
    // Clearing first removes whatever an earlier run with the same process id left behind, so
    // stale files cannot change a test's outcome.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "lists" / "sub");
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& utf8_name, const std::string& content) {
    // PathOf turns the UTF-8 name into a path, so a Chinese name reaches the disk as the
    // characters the list holds. A name like "../outside.txt" lands in dir_ itself, one level
    // above lists.
    const fs::path path = dir_ / "lists" / PathOf(utf8_name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  fs::path dir_;
};

// Runs a list to its end and copies out every row in order. A failed Wait is only an expectation,
// so the rows are still read after the 60 seconds run out.
std::vector<Row> RunToEnd(const fs::path& list, ListRun::Options options = {}) {
  ListRun run(list, std::move(options));
  EXPECT_TRUE(run.Wait(60s));
  std::vector<Row> rows;
  for (std::size_t i = 0; i < run.size(); ++i) rows.push_back(run.row(i));
  return rows;
}

TEST_F(WindowsListRun, NamesFindTheirFilesAsWindowsComparesThem) {
  const std::string content = "content";
  Write("a.txt", content);
  Write("sub/Deep.txt", content);
  Write("中文 名.txt", content);
  Write("b.txt", "other");
  fs::create_directories(dir_ / "lists" / "folder");
  // Row 10's "..\outside.txt" resolves to this file outside the list's folder. It is still read
  // and matches: such a name is marked, not refused.
  Write("../outside.txt", content);
  const std::string list = Sha256(content) + "  a.txt\n" +           // 1
                           Sha256(content) + " *A.TXT\n" +           // 2: the same file, read once
                           Sha256(content) + "  sub\\deep.txt\n" +   // 3
                           Sha256(content) + "  sub/DEEP.TXT\n" +    // 4
                           Sha256(content) + "  中文 名.txt\n" +      // 5
                           Sha256(content) + "  b.txt\n" +           // 6
                           Sha256(content) + "  missing.txt\n" +     // 7
                           Sha256(content) + "  folder\n" +          // 8
                           Sha256(content) + "  sha256sums.TXT\n" +  // 9: the list itself
                           Sha256(content) + "  ..\\outside.txt\n";  // 10
  // Rows 3 and 4 find sub/Deep.txt because Windows compares names without case and takes either
  // separator. Row 8 names a folder, so it is Unreadable with IsFolder. Row 9 differs from
  // SHA256SUMS.txt only in case, so it is ListItself.
  const std::vector<Row> rows = RunToEnd(Write("SHA256SUMS.txt", list));
  const Status expected[] = {Status::Match,   Status::Match,      Status::Match,      Status::Match,
                             Status::Match,   Status::Mismatch,   Status::Missing,    Status::Unreadable,
                             Status::ListItself, Status::Match};
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].status, expected[i]) << rows[i].name;
  EXPECT_EQ(rows[7].file_error, FileError::IsFolder);
  EXPECT_TRUE(rows[9].outside);
  EXPECT_FALSE(rows[0].outside);
}

TEST_F(WindowsListRun, AChineseNameFromAListInEveryEncoding) {
  const std::string content = "计算";
  Write("计算.txt", content);
  const std::string utf8 = Sha256(content) + "  计算.txt\r\n";
  std::string utf16 = "\xFF\xFE";
  // Builds UTF-16LE by hand: the FF FE mark, then each code unit low byte first. The reader must
  // find this encoding from the mark alone.
  for (const char16_t unit : unicode::Utf8ToUtf16(utf8)) utf16 += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  // The same line in four encodings: plain UTF-8, UTF-8 with its mark, GBK through cp936, and
  // UTF-16. Each must decode to the same name and match. Each pass overwrites list.sha256sums.
  for (const std::string& bytes : {utf8, "\xEF\xBB\xBF" + utf8, cp936::FromUtf8(utf8), utf16}) {
    const std::vector<Row> rows = RunToEnd(Write("list.sha256sums", bytes));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "计算.txt");
    EXPECT_EQ(rows[0].status, Status::Match);
  }
}

// A network path would send the user's credentials to its host: it, and
// every other name beyond the disk, is refused before anything is opened.
TEST_F(WindowsListRun, NamesBeyondTheDiskAreRefusedAndNeverOpened) {
  const std::string content = "x";
  Write("a.txt", content);
  auto mutex = std::make_shared<std::mutex>();
  // Records every path handed to open. The mutex serialises inserts from whichever thread calls
  // open. The shared_ptrs keep the mutex and set alive inside the lambda copied into options.
  auto opened = std::make_shared<std::multiset<std::wstring>>();
  ListRun::Options options;
  options.open = [mutex, opened](const fs::path& path) {
    {
      std::lock_guard lock(*mutex);
      opened->insert(path.native());
    }
    // After recording, the hook opens the file as the run would anyway, so it watches without
    // changing anything.
    return OpenFileSource(path);
  };
  // Eight names that leave the local disk or touch a device, drive-relative path or stream, then a
  // plain a.txt. Only the last of these may reach open.
  const std::string list = Sha256(content) + "  \\\\attacker.example\\share\\a.txt\n" + Sha256(content) +
                           "  //attacker.example/share/a.txt\n" + Sha256(content) + "  \\\\.\\PhysicalDrive0\n" +
                           Sha256(content) + "  \\\\?\\GLOBALROOT\\Device\\Null\n" + Sha256(content) + "  CON\n" +
                           Sha256(content) + "  sub\\nul.txt\n" + Sha256(content) + "  C:a.txt\n" + Sha256(content) +
                           "  a.txt:Zone.Identifier\n" + Sha256(content) + "  a.txt\n";
  const std::vector<Row> rows = RunToEnd(Write("SHA256SUMS", list), options);
  ASSERT_EQ(rows.size(), 9u);
  const Refusal refusals[] = {Refusal::NetworkPath, Refusal::NetworkPath,   Refusal::DevicePath,
                              Refusal::DevicePath,  Refusal::DeviceName,    Refusal::DeviceName,
                              Refusal::DriveRelative, Refusal::AlternateStream};
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(rows[i].status, Status::Refused) << rows[i].name;
    EXPECT_EQ(rows[i].refusal, refusals[i]) << rows[i].name;
  }
  EXPECT_EQ(rows[8].status, Status::Match);
  // The list is opened once and a.txt once. A multiset counts repeated paths, so any refused name
  // reaching open, or a second open of either file, raises the count above 2.
  EXPECT_EQ(opened->size(), 2u) << "only the list and a.txt";
}

// Files given on two drives share no folder: each is named by its whole
// path, and read.
TEST_F(WindowsListRun, FilesGivenOnTwoDrivesKeepTheirWholePaths) {
  const fs::path here = Write("a.txt", "on C:");
  // Wine's Z: is the root of the system Wine runs on.
  const fs::path there = fs::path(L"Z:\\tmp") / ("corvane-z-" + std::to_string(GetCurrentProcessId()) + ".txt");
  std::ofstream(there, std::ios::binary) << "on Z:";
  // Given files with no list: each row is Computed, with its digest reported rather than compared.
  ListRun run(ListRun::Given{{here, there}, Algorithm::Sha256}, {});
  ASSERT_TRUE(run.Wait(60s));
  ASSERT_EQ(run.size(), 2u);
  std::set<std::string> computed;
  for (std::size_t i = 0; i < run.size(); ++i) {
    const Row row = run.row(i);
    EXPECT_EQ(row.status, Status::Computed) << row.name;
    // With no shared folder, each name is a whole path, so the drive letter's colon sits at index
    // 1, as in "Z:\tmp\...".
    EXPECT_EQ(row.name.find(':'), 1u) << row.name << ": a drive's whole path";
    computed.insert(row.computed);
  }
  // Compared as a set, so the check does not depend on the order of the two rows.
  EXPECT_EQ(computed, (std::set<std::string>{Sha256("on C:"), Sha256("on Z:")}));
  fs::remove(there);
}

}  // namespace
}  // namespace corvane::verify
