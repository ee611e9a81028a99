// The run of a checksum list over real files: every status an entry can
// have, each file read once, names in every spelling and encoding finding
// their files, links out of the folder marked, Windows' refusals, a
// mirror's list beside one file, cancel, progress, the problems-first
// order, and lists that cannot be read.

#include "runtime/verify/list_run.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "runtime/hash/hasher.h"
#include "runtime/text/cp936.h"
#include "tests/scripted_files.h"

namespace corvane::verify {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The expected digests in each list are built with the same HexDigest the run uses, so a Match
// means the run read the right bytes, not that it agrees with a fixed string.
std::string Sha256(std::string_view bytes) { return HexDigest(Algorithm::Sha256, bytes); }
std::string Md5(std::string_view bytes) { return HexDigest(Algorithm::Md5, bytes); }

// Each test gets its own folder, named from the process id and the test's name, so tests and test
// processes never share files.
class ListRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("corvane-run-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clearing first removes anything left by an earlier run that died before TearDown.
    fs::remove_all(dir_);
    // Lists live one level down in "lists", so a "../NAME" entry reaches a file that is outside
    // the list's folder but still under dir_, where TearDown removes it.
    fs::create_directories(dir_ / "lists");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A file under the list's folder (or beside it, by "../NAME"), its parts made.
  fs::path Write(const std::string& name, const std::string& content) {
    // Folding the path lets Write("../outside.txt") produce dir_/outside.txt rather than a path
    // that still holds "..".
    const fs::path path = (folder() / name).lexically_normal();
    fs::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the file is whole before any
    // run opens it; binary mode keeps the bytes exactly as given.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  fs::path folder() const { return dir_ / "lists"; }

  // Runs the list `text` named `name` to its end.
  std::unique_ptr<ListRun> Run(const std::string& text, const std::string& name = "CHECKSUMS",
                               ListRun::Options options = {}) {
    // The list is written into folder(), so the names inside it resolve against folder().
    auto run = std::make_unique<ListRun>(Write(name, text), std::move(options));
    // EXPECT rather than ASSERT: a run that times out still hands back its rows, so the test can
    // report what they held.
    EXPECT_TRUE(run->Wait(60s)) << "the run did not finish";
    return run;
  }

  fs::path dir_;
};

// Rows are copied in listed order, so in these tests rows[i] is the entry on line i + 1.
std::vector<Row> Rows(const ListRun& run) {
  std::vector<Row> rows;
  for (std::size_t i = 0; i < run.size(); ++i) rows.push_back(run.row(i));
  return rows;
}

// A file opener that counts what it opens and may refuse some names.
struct CountingOpener {
  // The members are shared_ptrs because Options keeps its own copy of the opener; every copy
  // shares one mutex and one set, so the test's opener sees what the run's copy opened.
  std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();
  std::shared_ptr<std::multiset<std::string>> opened = std::make_shared<std::multiset<std::string>>();
  std::shared_ptr<std::map<std::string, FileError>> refuse = std::make_shared<std::map<std::string, FileError>>();

  OpenedFile operator()(const fs::path& path) const {
    std::lock_guard lock(*mutex);
    // Opens are recorded by filename only, so "./a.iso" and "sub/../a.iso" both count under
    // "a.iso".
    opened->insert(path.filename().string());
    // A refused name is recorded before it is refused, so count() tallies attempts, not successes.
    if (const auto refused = refuse->find(path.filename().string()); refused != refuse->end()) return refused->second;
    return OpenFileSource(path);
  }
  // count takes the same lock as operator(), because worker threads may still be opening files
  // while the test reads.
  std::size_t count(const std::string& name) const {
    std::lock_guard lock(*mutex);
    return opened->count(name);
  }
};

// Thirteen list lines, each expected to become one row with the status, file error and outside
// flag in the table below.
TEST_F(ListRunTest, EveryEntryGetsItsStatusAsAValue) {
  const std::string good = "good content", bad = "bad content";
  Write("good.txt", good);
  Write("bad.txt", bad);
  Write("sub/deep.txt", good);
  Write("../outside.txt", good);
  fs::create_directories(folder() / "folder");
  // Opening a FIFO for reading would block until a writer comes; it is expected to come back
  // NotRegular and never be opened (checked below).
  ASSERT_EQ(::mkfifo((folder() / "fifo").c_str(), 0600), 0);
  const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = (folder() / "socket").string();
  // The address is zero-filled and the copy includes the terminating NUL, so sun_path ends where
  // the path ends.
  std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
  ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  CountingOpener opener;
  (*opener.refuse)["locked.txt"] = FileError::NoPermission;
  Write("locked.txt", good);

  // The trailing numbers are the list lines that rows[i].line must equal.
  const std::string list = Sha256(good) + "  good.txt\n" +          // 1
                           Sha256(good) + "  bad.txt\n" +           // 2
                           Sha256(good) + "  missing.txt\n" +       // 3
                           Sha256(good) + "  folder\n" +            // 4
                           Sha256(good) + "  fifo\n" +              // 5
                           Sha256(good) + "  socket\n" +            // 6
                           Sha256(good) + "  /dev/null\n" +         // 7
                           "not a checksum line\n" +                // 8
                           Sha256(good) + "  CHECKSUMS\n" +         // 9: the list itself
                           Sha256(good) + "  ../outside.txt\n" +    // 10
                           Sha256(good) + "  sub/deep.txt\n" +      // 11
                           Sha256(good) + "  locked.txt\n" +        // 12
                           "SHA256 (a) = " + Md5(good) + "\n";      // 13
  // Only open is set; every other option keeps its default.
  const auto run = Run(list, "CHECKSUMS", {.open = opener});
  // Fields left out default to no file error and not outside.
  const struct {
    Status status;
    std::optional<FileError> error = std::nullopt;
    bool outside = false;
  } expected[] = {
      {Status::Match},
      {Status::Mismatch},
      {Status::Missing, FileError::NotFound},
      {Status::Unreadable, FileError::IsFolder},
      {Status::Unreadable, FileError::NotRegular},
      {Status::Unreadable, FileError::NotRegular},
      {Status::Unreadable, FileError::NotRegular, true},
      {Status::Malformed},
      {Status::ListItself},
      {Status::Match, std::nullopt, true},
      {Status::Match},
      {Status::Unreadable, FileError::NoPermission},
      {Status::Malformed},
  };
  const std::vector<Row> rows = Rows(*run);
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + rows[i].name);
    EXPECT_EQ(rows[i].line, i + 1);
    EXPECT_EQ(rows[i].status, expected[i].status);
    EXPECT_EQ(rows[i].file_error, expected[i].error);
    EXPECT_EQ(rows[i].outside, expected[i].outside);
  }
  EXPECT_EQ(rows[0].computed, Sha256(good));
  EXPECT_EQ(rows[0].expected, Sha256(good));
  EXPECT_EQ(rows[0].size, good.size());
  EXPECT_EQ(rows[1].computed, Sha256(bad));
  EXPECT_EQ(rows[1].expected, Sha256(good));
  EXPECT_EQ(rows[7].fault, LineFault::NoFormat);
  EXPECT_EQ(rows[7].name, "not a checksum line");
  EXPECT_EQ(rows[12].fault, LineFault::WrongLength);
  EXPECT_TRUE(rows[8].computed.empty()) << "the list is not read as one of its files";
  // "null" is the filename of /dev/null; these entries are expected to be judged without being
  // opened.
  for (const char* unopened : {"missing.txt", "folder", "fifo", "socket", "null"})
    EXPECT_EQ(opener.count(unopened), 0u) << unopened << " was opened";
  EXPECT_EQ(opener.count("CHECKSUMS"), 1u) << "the list is opened once, to be read as a list";
  const Counts counts = run->counts();
  EXPECT_EQ(counts.entries, 13u);
  EXPECT_EQ(counts.of(Status::Match), 3u);
  EXPECT_EQ(counts.of(Status::Unreadable), 5u);
  EXPECT_EQ(counts.of(Status::Malformed), 2u);
  EXPECT_EQ(counts.outside, 2u);
  // After Wait, no entry may still be Pending.
  EXPECT_EQ(counts.of(Status::Pending), 0u);
  ::close(server);
}

// A file listed twice, in two algorithms and two spellings, is read once,
// in the algorithms the list names for it and no other.
TEST_F(ListRunTest, EachFileIsReadOnceInTheListsAlgorithms) {
  const std::string content = "listed thrice";
  Write("a.iso", content);
  Write("b.iso", content);
  CountingOpener opener;
  // a.iso is named three ways (plain, "./a.iso", "sub/../a.iso") in MD5 and SHA256; b.iso once in
  // CRC32. "sub" does not exist, so the third name has to resolve lexically.
  const std::string list = Md5(content) + "  a.iso\n" + "SHA256 (./a.iso) = " + Sha256(content) + "\n" +
                           Sha256("other") + "  sub/../a.iso\n" + "CRC32 (b.iso) = " +
                           HexDigest(Algorithm::Crc32, content) + "\n";
  const auto run = Run(list, "CHECKSUMS", {.open = opener});
  // One open of a.iso serves both its MD5 and its SHA256 entries.
  EXPECT_EQ(opener.count("a.iso"), 1u);
  EXPECT_EQ(opener.count("b.iso"), 1u);
  const std::vector<Row> rows = Rows(*run);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].status, Status::Match);
  EXPECT_EQ(rows[1].status, Status::Match);
  // The third entry's expected value is the digest of "other", yet its computed value is the real
  // SHA256, shared with the second entry.
  EXPECT_EQ(rows[2].status, Status::Mismatch);
  EXPECT_EQ(rows[2].computed, Sha256(content));
  EXPECT_EQ(rows[3].status, Status::Match);
  EXPECT_EQ(rows[3].algorithm, Algorithm::Crc32);
  const Progress progress = run->progress();
  // Four entries point at two files, so the file totals count 2 while entries_done counts 4.
  EXPECT_EQ(progress.files_total, 2u);
  EXPECT_EQ(progress.files_done, 2u);
  EXPECT_EQ(progress.entries_done, 4u);
}

// Names as lists write them find their files: spaces, Chinese, GBK bytes
// on the disk, a backslash in a Linux name, Windows' separators.
TEST_F(ListRunTest, NamesInEverySpellingFindTheirFiles) {
  const std::string content = "named";
  // The name is turned into CP936 bytes, so this file's name on the disk is not UTF-8.
  const std::string gbk_name = cp936::FromUtf8("数据.txt");
  Write("my file.txt", content);
  Write("中文 名.txt", content);
  Write(gbk_name, content);
  // On Linux the backslash here is an ordinary byte of the name, not a separator.
  Write("back\\slash", content);
  Write("dir/file.txt", content);
  // The third line starts with a backslash, so its name is read with escapes and the doubled
  // backslash stands for one; the fourth uses the "*" binary marker and a Windows separator.
  const std::string utf8_list = Sha256(content) + "  my file.txt\n" + Sha256(content) + "  中文 名.txt\n" + "\\" +
                                Sha256(content) + "  back\\\\slash\n" + Sha256(content) + " *dir\\file.txt\n";
  const auto utf8 = Run(utf8_list, "SHA256SUMS");
  for (const Row& row : Rows(*utf8)) EXPECT_EQ(row.status, Status::Match) << row.name;
  EXPECT_EQ(utf8->size(), 4u);
  // A list in GBK, as Chinese Windows writes it, names the file whose name is those bytes.
  const auto gbk = Run(cp936::FromUtf8(Sha256(content) + "  数据.txt\r\n" + Sha256(content) + "  中文 名.txt\r\n"),
                       "gbk.sha256sums");
  const std::vector<Row> rows = Rows(*gbk);
  ASSERT_EQ(rows.size(), 2u);
  // The row's name is given back in UTF-8, not in the list's GBK bytes.
  EXPECT_EQ(rows[0].name, "数据.txt");
  EXPECT_EQ(rows[0].status, Status::Match);
  EXPECT_EQ(rows[1].status, Status::Match) << "a GBK list, a UTF-8 name on the disk";
}

// Five links: out.txt and outdir lead out of the folder, in.txt and alias stay inside, and
// dangling points at nothing.
TEST_F(ListRunTest, ALinkOutOfTheFolderIsFollowedAndMarked) {
  const std::string content = "linked";
  const fs::path outside = Write("../elsewhere/target.txt", content);
  Write("inside.txt", content);
  fs::create_symlink(outside, folder() / "out.txt");
  fs::create_symlink(outside.parent_path(), folder() / "outdir");
  fs::create_symlink(folder() / "inside.txt", folder() / "in.txt");
  fs::create_directories(folder() / "real");
  Write("real/f.txt", content);
  fs::create_symlink(folder() / "real", folder() / "alias");
  fs::create_symlink(folder() / "nothing", folder() / "dangling");
  const std::string list = Sha256(content) + "  out.txt\n" + Sha256(content) + "  outdir/target.txt\n" +
                           Sha256(content) + "  in.txt\n" + Sha256(content) + "  alias/f.txt\n" + Sha256(content) +
                           "  dangling\n";
  const auto run = Run(list, "SHA256SUMS");
  const std::vector<Row> rows = Rows(*run);
  ASSERT_EQ(rows.size(), 5u);
  // Only the links that leave the folder are marked; a link that stays inside is not.
  const bool marked[] = {true, true, false, false, false};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(rows[i].status, Status::Match) << rows[i].name;
    EXPECT_EQ(rows[i].through_link, marked[i]) << rows[i].name;
    // A file reached through a link is not counted as outside, even when its target lies outside
    // the folder.
    EXPECT_FALSE(rows[i].outside) << rows[i].name;
  }
  EXPECT_EQ(rows[4].status, Status::Missing) << "a link to nothing";
  EXPECT_EQ(run->counts().through_link, 2u);
}

// Under Windows' rules (asked here on Linux), a name that reaches beyond
// the disk is refused and never opened; one outside the folder is checked.
TEST_F(ListRunTest, NamesBeyondTheDiskAreRefusedNeverOpened) {
  const std::string content = "x";
  Write("a.txt", content);
  CountingOpener opener;
  // Five Windows names that reach past the disk (a network share, a drive-relative path, an
  // alternate stream, a device path, a device name), then one plain name.
  const std::string list = Sha256(content) + "  \\\\server\\share\\a.txt\n" + Sha256(content) + "  C:a.txt\n" +
                           Sha256(content) + "  a.txt:stream\n" + Sha256(content) + "  \\\\.\\PhysicalDrive0\n" +
                           Sha256(content) + "  NUL\n" + Sha256(content) + "  a.txt\n";
  // PathRules::Windows applies Windows' naming rules even though the test runs on Linux.
  const auto run = Run(list, "SHA256SUMS", {.open = opener, .rules = PathRules::Windows});
  const std::vector<Row> rows = Rows(*run);
  ASSERT_EQ(rows.size(), 6u);
  const Refusal refusals[] = {Refusal::NetworkPath, Refusal::DriveRelative, Refusal::AlternateStream,
                              Refusal::DevicePath, Refusal::DeviceName};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(rows[i].status, Status::Refused) << rows[i].name;
    EXPECT_EQ(rows[i].refusal, refusals[i]) << rows[i].name;
  }
  EXPECT_EQ(rows[5].status, Status::Match);
  // The two opens are the list and a.txt; no refused name reaches the opener.
  EXPECT_EQ(opener.opened->size(), 2u) << "only the list and a.txt are opened";
}

// A mirror's list beside the one file downloaded from it: the counts say
// how many files are there and how many are not.
TEST_F(ListRunTest, AMirrorsListBesideOneFileCountsWhatIsThere) {
  std::string list;
  // Entries for release-0 to release-8 name files that are never written; only release-9 exists.
  for (int i = 0; i < 9; ++i) list += Sha256("other " + std::to_string(i)) + "  release-" + std::to_string(i) + ".iso\n";
  list += Sha256("the download") + "  release-9.iso\n";
  Write("release-9.iso", "the download");
  const auto run = Run(list, "SHA256SUMS");
  const Counts counts = run->counts();
  EXPECT_EQ(counts.files_present, 1u);
  EXPECT_EQ(counts.files_absent, 9u);
  EXPECT_EQ(counts.of(Status::Match), 1u);
  EXPECT_EQ(counts.of(Status::Missing), 9u);
}

TEST_F(ListRunTest, ProgressReachesItsTotals) {
  std::string list;
  std::uint64_t bytes = 0;
  for (int i = 0; i < 20; ++i) {
    // File i holds i * 100003 bytes, so f0 is empty and the total is 100003 * 190 = 19000570.
    const std::string content(static_cast<std::size_t>(i) * 100003, static_cast<char>('a' + i));
    Write("f" + std::to_string(i), content);
    list += Md5(content) + "  f" + std::to_string(i) + "\n";
    bytes += content.size();
  }
  // The missing file adds to files_total and files_done but not to the byte totals.
  const auto run = Run(list + Md5("") + "  missing\n", "MD5SUMS");
  const Progress progress = run->progress();
  EXPECT_EQ(progress.stage, Stage::Finished);
  EXPECT_FALSE(progress.cancelled);
  EXPECT_EQ(progress.bytes_total, bytes);
  EXPECT_EQ(progress.bytes_done, bytes);
  EXPECT_EQ(progress.files_total, 21u);
  EXPECT_EQ(progress.files_done, 21u);
  EXPECT_EQ(progress.entries_total, 21u);
  EXPECT_EQ(progress.entries_done, 21u);
  EXPECT_EQ(run->counts().of(Status::Match), 20u);
}

// A cancel stops every file being read before its next chunk, and leaves
// every entry not yet checked cancelled; the run finishes at once.
TEST_F(ListRunTest, ACancelStopsEveryFileWithinOneChunk) {
  // 64 MiB each, far more than the slow reads can get through before the cancel.
  static constexpr std::uint64_t kSize = 64 << 20;
  std::string list;
  for (int i = 0; i < 6; ++i) {
    const fs::path path = Write("big" + std::to_string(i), "");
    // The files on the disk only give the size; their content comes from SlowFile, one read every
    // 5 ms.
    fs::resize_file(path, kSize);  // sparse: looked at with its size, read from a slow script
    list += Md5("never") + "  big" + std::to_string(i) + "\n";
  }
  // The array is shared with the opener, so it lives as long as the run's copy of the lambda.
  auto reads = std::make_shared<std::array<std::atomic<int>, 6>>();
  ListRun::Options options{.workers = 2};
  options.open = [reads](const fs::path& path) -> OpenedFile {
    if (!path.filename().string().starts_with("big")) return OpenFileSource(path);
    // The last character of "big0" to "big5" gives the file's slot, 0 to 5.
    const int i = path.filename().string().back() - '0';
    return std::make_unique<testing::SlowFile>(kSize, 5ms, (*reads)[i]);
  };
  ListRun run(Write("MD5SUMS", list), options);
  // Waits until six chunks in all have been read, so reading is under way before the cancel.
  while ((*reads)[0] + (*reads)[1] + (*reads)[2] + (*reads)[3] + (*reads)[4] + (*reads)[5] < 6)
    std::this_thread::sleep_for(1ms);
  std::array<int, 6> at_cancel{};
  for (int i = 0; i < 6; ++i) at_cancel[i] = (*reads)[i];
  run.Cancel();
  ASSERT_TRUE(run.Wait(10s));
  // At most one more chunk per file after the cancel: a read already in flight may finish.
  for (int i = 0; i < 6; ++i) EXPECT_LE((*reads)[i] - at_cancel[i], 1) << "file " << i << " read on after the cancel";
  const Progress progress = run.progress();
  EXPECT_TRUE(progress.cancelled);
  EXPECT_EQ(progress.stage, Stage::Finished);
  // Files being read and files not yet started all end Cancelled.
  for (const Row& row : Rows(run)) EXPECT_EQ(row.status, Status::Cancelled) << row.name;
  EXPECT_EQ(run.counts().of(Status::Cancelled), 6u);
}

TEST_F(ListRunTest, ProblemsComeFirstEachInTheListsOrder) {
  Write("a", "a");
  Write("b", "b");
  // Seven entries: a match, a mismatch for b, a missing file, junk, a match, a mismatch for a,
  // another missing file.
  const std::string list = Md5("a") + "  a\n" + Md5("x") + "  b\n" + Md5("a") + "  missing1\n" + "junk\n" +
                           Md5("b") + "  b\n" + Md5("x") + "  a\n" + Md5("a") + "  missing2\n";
  const auto run = Run(list, "MD5SUMS");
  // Order returns zero-based row indexes, one less than the list line.
  EXPECT_EQ(run->Order(RowOrder::Listed), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6}));
  // Mismatches (lines 2, 6), missing (3, 7), malformed (4), then matches (1, 5).
  EXPECT_EQ(run->Order(RowOrder::ProblemsFirst), (std::vector<std::uint32_t>{1, 5, 2, 6, 3, 0, 4}));
}

// Each unreadable list ends the run at once, with no rows and its reason in list_error.
TEST_F(ListRunTest, AListThatCannotBeReadSaysWhy) {
  fs::create_directories(folder() / "a folder");
  ASSERT_EQ(::mkfifo((folder() / "a fifo").c_str(), 0600), 0);
  const struct {
    fs::path list;
    FileError error;
  } cases[] = {
      {folder() / "no such list", FileError::NotFound},
      {folder() / "a folder", FileError::IsFolder},
      {folder() / "a fifo", FileError::NotRegular},  // never waits for a writer
  };
  for (const auto& c : cases) {
    ListRun run(c.list);
    ASSERT_TRUE(run.Wait(10s)) << c.list;
    EXPECT_EQ(run.list_error(), c.error) << c.list;
    EXPECT_EQ(run.size(), 0u);
    EXPECT_EQ(run.progress().stage, Stage::Finished);
  }
  ListRun::Options changing;
  changing.open = [](const fs::path&) -> OpenedFile {
    // The scripted list is 3 MiB and scripted to grow by an append while it is read, which must
    // end in ChangedWhileRead.
    return std::make_unique<testing::ScriptedFile>(std::string(3 << 20, 'x'), 3 << 20, testing::Change::Append);
  };
  // No SHA256SUMS is written on the disk; the opener supplies the list's content itself.
  ListRun changed(folder() / "SHA256SUMS", changing);
  ASSERT_TRUE(changed.Wait(10s));
  EXPECT_EQ(changed.list_error(), FileError::ChangedWhileRead);
  // An empty list is no error, just a run with no rows.
  const auto empty = Run("", "SHA256SUMS");
  EXPECT_EQ(empty->list_error(), std::nullopt);
  EXPECT_EQ(empty->size(), 0u);
}

// A window reads rows, counts and progress while the run goes on: what it
// reads is always whole (counts that add up, a row settled never pending
// again), and the last reading is the run's end.
TEST_F(ListRunTest, AWindowPollsWhileTheRunGoesOn) {
  std::string list;
  for (int i = 0; i < 3000; ++i) {
    const std::string content = "file " + std::to_string(i);
    // Files are written only where i % 3 is not 0, so 2000 are present and the 1000 multiples of 3
    // are missing.
    if (i % 3) Write("f" + std::to_string(i), content);
    list += Md5(content) + "  f" + std::to_string(i) + "\n";
  }
  ListRun run(Write("MD5SUMS", list), {.workers = 2});
  std::vector<bool> settled(3000, false);
  bool finished = false;
  while (!finished) {
    // Wait(0ms) polls without blocking; because it is read before the checks, the last pass checks
    // the state after the run has ended.
    finished = run.Wait(0ms);
    const Counts counts = run.counts();
    std::size_t sum = 0;
    for (const std::size_t count : counts.by_status) sum += count;
    // Every entry is counted under exactly one status, so the per-status counts add up to entries.
    EXPECT_EQ(sum, counts.entries);
    const Progress progress = run.progress();
    EXPECT_LE(progress.files_done, progress.files_total);
    EXPECT_LE(progress.entries_done, progress.entries_total);
    const std::vector<std::uint32_t> order = run.Order(RowOrder::ProblemsFirst);
    EXPECT_EQ(order.size(), run.size());
    // Every 97th row is sampled, to keep each poll short while the run goes on.
    for (std::size_t i = 0; i < run.size(); i += 97) {
      const Row row = run.row(i);
      if (row.status != Status::Pending) settled[i] = true;
      EXPECT_FALSE(settled[i] && row.status == Status::Pending) << "row " << i << " went back to pending";
    }
  }
  const Counts counts = run.counts();
  EXPECT_EQ(counts.of(Status::Match), 2000u);
  EXPECT_EQ(counts.of(Status::Missing), 1000u);
  EXPECT_EQ(run.progress().entries_done, 3000u);
}

// A dropped run stops its reading and its thread.
TEST_F(ListRunTest, ARunDroppedMidwayStops) {
  // Counts the chunks SlowFile reads, to show when reading stops.
  std::atomic<int> reads{0};
  ListRun::Options options{.workers = 2};
  options.open = [&reads](const fs::path& path) -> OpenedFile {
    if (path.filename() != "big") return OpenFileSource(path);
    // 1 GiB at 5 ms a chunk cannot finish on its own within the test.
    return std::make_unique<testing::SlowFile>(std::uint64_t{1} << 30, 5ms, reads);
  };
  Write("big", "");
  {
    ListRun run(Write("MD5SUMS", Md5("x") + "  big\n"), options);
    while (reads < 2) std::this_thread::sleep_for(1ms);
  }
  // By here the run's destructor has returned, so any later read would be a thread that outlived
  // it.
  const int at_end = reads;
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(reads, at_end);
}

// Memory grows with the entries, not with the files: a list of many
// entries takes little more per entry than its name and its digests.
TEST(EntryTable, AnEntryTakesLittleMoreThanItsNameAndDigests) {
  EntryTable table;
  constexpr std::size_t kEntries = 200000;
  // Every entry shares this 64-digit SHA256; only line and name change in the loop.
  ListEntry entry{.digest = WrittenDigest{Algorithm::Sha256, std::string(64, 'a')}};
  for (std::size_t i = 0; i < kEntries; ++i) {
    entry.line = i + 1;
    entry.name = "release/files/file-" + std::to_string(i) + ".bin";  // about 30 bytes
    table.Add(entry);
  }
  // The fixed part of an entry is pinned at 40 bytes, the figure the per-entry bound below rests
  // on.
  EXPECT_EQ(sizeof(Entry), 40u);
  // 40 for the entry, ~30 for the name, 64 for both digests, and the blocks' slack.
  EXPECT_LT(table.bytes() / kEntries, 150u);
  EXPECT_EQ(table.RowOf(123456).name, "release/files/file-123456.bin");
  EXPECT_EQ(table.RowOf(123456).expected, std::string(64, 'a'));
  EXPECT_EQ(table.RowOf(123456).line, 123457u);
}

}  // namespace
}  // namespace corvane::verify
