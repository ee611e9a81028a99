// Files given at once, digested below any window: a folder walked with
// what is no file of it skipped, several files named relative to the
// folder they share, each read once in the one algorithm chosen, two files
// compared down to the byte where they part, and a list written whole.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <cstring>

#include "runtime/files/write_file.h"
#include "runtime/hash/hasher.h"
#include "runtime/verify/first_difference.h"
#include "runtime/verify/given_set.h"
#include "runtime/verify/list_run.h"
#include "tests/as_ordinary_user.h"

namespace corvane::verify {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class GivenRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("corvane-given-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& name, const std::string& content) {
    const fs::path path = dir_ / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  std::unique_ptr<ListRun> Run(std::vector<fs::path> paths, Algorithm algorithm = Algorithm::Md5,
                               ListRun::Options options = {}) {
    auto run = std::make_unique<ListRun>(ListRun::Given{std::move(paths), algorithm}, std::move(options));
    EXPECT_TRUE(run->Wait(60s)) << "the run did not finish";
    return run;
  }

  fs::path dir_;
};

std::map<std::string, Row> RowsByName(const ListRun& run) {
  std::map<std::string, Row> rows;
  for (std::size_t i = 0; i < run.size(); ++i) rows[run.row(i).name] = run.row(i);
  return rows;
}

// A folder with a subfolder, a link to a file inside, a link out of it, a
// link to a folder inside, a FIFO and a socket: every regular file once,
// sorted by its name's bytes, the rest skipped with the reason.
TEST_F(GivenRunTest, AFolderBringsEveryFileUnderItAndSkipsWhatIsNone) {
  const fs::path folder = dir_ / "backup";
  Write("backup/b.txt", "bee");
  Write("backup/sub/a.txt", "ay");
  Write("backup/A-upper", "upper");
  Write("outside.txt", "out");
  fs::create_symlink("b.txt", folder / "link-in");
  fs::create_symlink("../outside.txt", folder / "link-out");
  fs::create_symlink("sub", folder / "sub-link");
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = (folder / "sock").string();
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socket_path.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  const auto run = Run({folder});
  ::close(fd);
  EXPECT_EQ(run->folder(), folder);
  const struct {
    std::string name;
    Status status;
    std::string digest;
    std::optional<WalkedFile::Skip> skip;
  } expected[] = {
      {"A-upper", Status::Computed, HexDigest(Algorithm::Md5, "upper"), {}},
      {"b.txt", Status::Computed, HexDigest(Algorithm::Md5, "bee"), {}},
      {"link-in", Status::Computed, HexDigest(Algorithm::Md5, "bee"), {}},
      {"link-out", Status::Skipped, "", WalkedFile::Skip::LinkOut},
      {"pipe", Status::Skipped, "", WalkedFile::Skip::NotRegular},
      {"sock", Status::Skipped, "", WalkedFile::Skip::NotRegular},
      {"sub-link", Status::Skipped, "", WalkedFile::Skip::LinkedFolder},
      {"sub/a.txt", Status::Computed, HexDigest(Algorithm::Md5, "ay"), {}},
  };
  ASSERT_EQ(run->size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const Row row = run->row(i);
    EXPECT_EQ(row.name, expected[i].name) << "row " << i << ": sorted by the names' bytes";
    EXPECT_EQ(row.status, expected[i].status) << row.name;
    EXPECT_EQ(row.computed, expected[i].digest) << row.name;
    EXPECT_EQ(row.skip, expected[i].skip) << row.name;
    EXPECT_TRUE(row.expected.empty()) << row.name << ": nothing to compare against";
  }
  const Counts counts = run->counts();
  EXPECT_EQ(counts.of(Status::Computed), 4u);
  EXPECT_EQ(counts.of(Status::Skipped), 4u);
  EXPECT_FALSE(run->comparison()) << "four files are no comparison";
  const Progress progress = run->progress();
  EXPECT_EQ(progress.files_done, 4u);
  EXPECT_EQ(progress.files_total, 4u);
  EXPECT_EQ(progress.bytes_done, 5u + 3 + 3 + 2);
}

// Several paths: named relative to the deepest folder they share; a file
// given twice, or given and under a folder given, comes once; a path that
// is not there says so.
TEST_F(GivenRunTest, SeveralPathsAreNamedFromTheFolderTheyShare) {
  const fs::path one = Write("x/one.bin", "1");
  const fs::path two = Write("x/deep/two.bin", "22");
  const fs::path folder = dir_ / "x" / "deep";
  const auto run = Run({two, one, folder, one, dir_ / "x" / "gone.bin"});
  EXPECT_EQ(run->folder(), dir_ / "x");
  const auto rows = RowsByName(*run);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows.at("one.bin").status, Status::Computed);
  EXPECT_EQ(rows.at("deep/two.bin").computed, HexDigest(Algorithm::Md5, "22"));
  EXPECT_EQ(rows.at("gone.bin").status, Status::Missing);
  EXPECT_EQ(rows.at("gone.bin").file_error, FileError::NotFound);
}

// Each file read once, in the algorithm chosen only.
TEST_F(GivenRunTest, TheAlgorithmChosenIsTheOnlyOneComputed) {
  for (const Algorithm algorithm : {Algorithm::Sha1, Algorithm::Sha256, Algorithm::Sha512}) {
    SCOPED_TRACE(std::string(NameOf(algorithm)));
    const fs::path a = Write("a.txt", "alpha"), b = Write("b.txt", "beta"), c = Write("c.txt", "gamma");
    std::mutex mutex;
    std::map<std::string, int> opened;
    ListRun::Options options;
    options.open = [&](const fs::path& path) {
      std::lock_guard lock(mutex);
      ++opened[path.filename().string()];
      return OpenFileSource(path);
    };
    const auto run = Run({a, b, c}, algorithm, std::move(options));
    ASSERT_EQ(run->size(), 3u);
    EXPECT_EQ(run->row(0).computed, HexDigest(algorithm, "alpha"));
    EXPECT_EQ(run->row(0).algorithm, algorithm);
    EXPECT_EQ(run->row(2).computed, HexDigest(algorithm, "gamma"));
    EXPECT_EQ(opened, (std::map<std::string, int>{{"a.txt", 1}, {"b.txt", 1}, {"c.txt", 1}}));
  }
}

// Two files: the same, or where they first part, counted from 0.
TEST_F(GivenRunTest, TwoFilesAreComparedDownToTheFirstByteThatDiffers) {
  const std::string base(3 << 20, 'x');  // past the side-by-side reads' stretch
  std::string late = base;
  late[(2 << 20) + 5] = 'y';
  const struct {
    std::string what, a, b;
    bool identical;
    std::optional<std::uint64_t> first;
  } cases[] = {
      {"the same bytes", "same bytes", "same bytes", true, {}},
      {"the second byte", "abc", "aXc", false, 1},
      {"one the other's start", "abc", "abcdef", false, 3},
      {"empty and not", "", "a", false, 0},
      {"a byte in the third MiB", base, late, false, (2 << 20) + 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = Run({Write("left", c.a), Write("right", c.b)});
    const std::optional<Comparison> comparison = run->comparison();
    ASSERT_TRUE(comparison);
    EXPECT_EQ(comparison->identical, c.identical);
    EXPECT_EQ(comparison->first_difference, c.first);
  }
}

// A folder holding two files, beside what is skipped, compares them too.
TEST_F(GivenRunTest, TwoFilesOfAFolderAreComparedBesideWhatIsSkipped) {
  const fs::path folder = dir_ / "pair";
  Write("pair/one", "twin");
  Write("pair/two", "twin");
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  const auto run = Run({folder});
  ASSERT_EQ(run->size(), 3u);
  ASSERT_TRUE(run->comparison());
  EXPECT_TRUE(run->comparison()->identical);
  Write("pair/three", "third");
  EXPECT_FALSE(Run({folder})->comparison()) << "three files are no pair";
}

// Two files too large to read again: their digests say they differ, no byte does.
TEST_F(GivenRunTest, LargeFilesDifferByTheirDigestsAlone) {
  const fs::path a = dir_ / "a.img", b = dir_ / "b.img";
  for (const fs::path& path : {a, b}) {
    std::ofstream file(path, std::ios::binary);
    file.seekp(static_cast<std::streamoff>(kSideBySideLimit));
    file << (path == a ? 'a' : 'b');
  }
  const auto run = Run({a, b});
  ASSERT_TRUE(run->comparison());
  EXPECT_FALSE(run->comparison()->identical);
  EXPECT_FALSE(run->comparison()->first_difference);
}

TEST_F(GivenRunTest, AFileThatCannotBeReadIsNoComparison) {
  const fs::path a = Write("a", "same"), b = Write("b", "same");
  ListRun::Options options;
  options.open = [](const fs::path& path) -> OpenedFile {
    if (path.filename() == "b") return FileError::NoPermission;
    return OpenFileSource(path);
  };
  const auto run = Run({a, b}, Algorithm::Md5, options);
  EXPECT_EQ(run->row(1).status, Status::Unreadable);
  EXPECT_EQ(run->row(1).file_error, FileError::NoPermission);
  EXPECT_FALSE(run->comparison());
}

// What changes between the digests and the side-by-side read is not
// called a difference of what was digested.
TEST(FirstDifference, AFileThatCannotBeOpenedGivesNone) {
  const std::atomic<bool> cancel{false};
  const FileOpener refuse = [](const fs::path&) -> OpenedFile { return FileError::NotFound; };
  EXPECT_FALSE(FirstDifference(refuse, "/a", "/b", cancel));
}

TEST_F(GivenRunTest, AListIsWrittenWholeOrNotAtAll) {
  const fs::path list = dir_ / "MD5SUMS";
  ASSERT_FALSE(WriteWholeFile(list, "old\n"));
  ASSERT_FALSE(WriteWholeFile(list, "new list\n")) << "an earlier list is replaced";
  std::ifstream in(list, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new list\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "nothing else is left";
  EXPECT_EQ(WriteWholeFile(dir_ / "no-such-folder" / "MD5SUMS", "x"), WriteError::NoFolder);
  EXPECT_EQ(WriteWholeFile(dir_, "x"), WriteError::IsFolder);
  // A folder the user may not write in, as an ordinary user: refused, the
  // list there left as it was.
  const fs::perms read_only = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(dir_, read_only);
  EXPECT_TRUE(testing::AsOrdinaryUser([&] { return WriteWholeFile(list, "mine\n") == WriteError::NoPermission; }));
  fs::permissions(dir_, fs::perms::owner_all);
  std::ifstream again(list, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), "new list\n");
}

}  // namespace
}  // namespace corvane::verify
