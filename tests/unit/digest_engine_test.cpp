// The digest engine: jobs of files and bytes digested in every algorithm
// wanted, checked against OpenSSL's digests of the same bytes; several at
// once, finishing in any order; cancels, file errors, files that change
// while read, progress, and one reader per spinning disk.

#include "runtime/digest/engine.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/scripted_files.h"
#include "tests/unit/digest_oracle.h"

namespace corvane::digest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::Change;
using testing::PatternBytes;
using testing::ScriptedFile;
using testing::SlowFile;

constexpr Algorithm kEvery[] = {Algorithm::Md5, Algorithm::Sha1, Algorithm::Sha256, Algorithm::Sha512};

Digests OracleDigests(std::string_view bytes,
                      const std::vector<Algorithm>& algorithms = {std::begin(kEvery), std::end(kEvery)}) {
  return OpenSslDigests(bytes, algorithms);
}

// Every result, by its job's index; fails on a job that finished twice.
std::map<std::size_t, Result> ByIndex(std::vector<Result> results) {
  std::map<std::size_t, Result> by_index;
  for (Result& result : results) {
    const std::size_t index = result.index;
    EXPECT_TRUE(by_index.emplace(index, std::move(result)).second) << "job " << index << " finished twice";
  }
  return by_index;
}

std::map<std::size_t, Result> RunAll(Engine& engine) {
  EXPECT_TRUE(engine.Wait(60s)) << "the jobs did not finish";
  return ByIndex(engine.TakeFinished());
}

class DigestEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("corvane-engine-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& name, const std::string& content) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  fs::path dir_;
};

// Sizes around the chunk (1 MiB) and around where the algorithms go side
// by side (16 MiB), read from real files, from memory and from a source
// the caller opened, all at once on three workers.
TEST_F(DigestEngine, SeveralJobsAtOnceGiveOpenSslsDigests) {
  const std::uint64_t sizes[] = {0, 1, 3, (1 << 20) - 1, 1 << 20, (1 << 20) + 1, (16 << 20) - 1, 16 << 20,
                                 (40 << 20) + 3};
  Engine engine({.workers = 3});
  std::map<std::size_t, std::uint64_t> size_of_job;
  std::map<std::uint64_t, Digests> expected;
  for (std::uint64_t size : sizes) {
    const std::string content = RandomBytes(size);
    expected[size] = OracleDigests(content);
    size_of_job[engine.Add(Job::File(Write("file " + std::to_string(size), content), kEvery))] = size;
    size_of_job[engine.Add(Job::Bytes(content, kEvery))] = size;
    size_of_job[engine.Add(Job::Opened(std::make_unique<ScriptedFile>(content, size), kEvery))] = size;
  }
  const auto results = RunAll(engine);
  ASSERT_EQ(results.size(), size_of_job.size());
  for (const auto& [index, size] : size_of_job) {
    const Result& result = results.at(index);
    EXPECT_TRUE(result.ok()) << "job " << index;
    EXPECT_EQ(result.bytes, size) << "job " << index;
    EXPECT_EQ(result.digests, expected[size]) << "job " << index << ", " << size << " bytes";
  }
}

TEST_F(DigestEngine, GivesOnlyTheAlgorithmsWantedEachOnce) {
  const std::vector<std::vector<Algorithm>> wanted = {
      {Algorithm::Md5},
      {Algorithm::Sha512},
      {Algorithm::Sha256, Algorithm::Md5, Algorithm::Sha256},
      {},
  };
  for (const std::uint64_t size : {std::uint64_t{3}, std::uint64_t{17} << 20}) {  // in turn, side by side
    const std::string content = RandomBytes(size);
    for (const auto& algorithms : wanted) {
      const Result result = DigestNow(Job::Bytes(content, algorithms));
      std::set<Algorithm> unique(algorithms.begin(), algorithms.end());
      EXPECT_TRUE(result.ok());
      EXPECT_EQ(result.digests, OracleDigests(content, std::vector(unique.begin(), unique.end())))
          << algorithms.size() << " algorithms, " << size << " bytes";
    }
  }
}

TEST_F(DigestEngine, EmptyInputHasTheDigestsOfNothing) {
  const Digests empty = {
      {Algorithm::Md5, "d41d8cd98f00b204e9800998ecf8427e"},
      {Algorithm::Sha1, "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {Algorithm::Sha256, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {Algorithm::Sha512,
       "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a5"
       "38327af927da3e"},
  };
  Engine engine;
  engine.Add(Job::Bytes("", kEvery));
  engine.Add(Job::File(Write("empty", ""), kEvery));
  engine.Add(Job::Opened(std::make_unique<ScriptedFile>("", 0), kEvery));
  for (const auto& [index, result] : RunAll(engine)) {
    EXPECT_TRUE(result.ok()) << "job " << index;
    EXPECT_EQ(result.bytes, 0u);
    EXPECT_EQ(result.digests, empty) << "job " << index;
  }
}

// A file is read to its end whatever size it said: those of /proc say 0,
// those of /sys 4096, and a scripted one says less than it holds.
TEST_F(DigestEngine, AFileIsReadToItsEndWhateverItsSizeSaid) {
  const std::string content = PatternBytes((3 << 20) + 5);
  for (const std::uint64_t said : {std::uint64_t{0}, std::uint64_t{4096}, std::uint64_t{1} << 20}) {
    const Result result = DigestNow(Job::Opened(std::make_unique<ScriptedFile>(content, said), kEvery));
    EXPECT_EQ(result.digests, OracleDigests(content)) << "said " << said;
  }
  for (const fs::path path : {"/proc/self/status", "/proc/version", "/sys/devices/system/cpu/online"}) {
    std::ifstream in(path, std::ios::binary);
    const std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(read.empty()) << path;
    const Result result = DigestNow(Job::File(path, {Algorithm::Md5}));
    // /proc/self/status differs from one read to the next; the others do not.
    if (path.filename() == "status") {
      EXPECT_TRUE(result.ok() && result.bytes > 0) << path;
    } else {
      EXPECT_EQ(result.digests, OracleDigests(read, {Algorithm::Md5})) << path;
    }
  }
}

// Jobs finish in the order their inputs allow, not in the order they were
// added: a slow first job finishes last, and each result keeps its index.
TEST_F(DigestEngine, JobsFinishInAnyOrderEachUnderItsIndex) {
  std::atomic<int> reads{0};
  Engine engine({.workers = 2});
  const std::size_t slow = engine.Add(Job::Opened(std::make_unique<SlowFile>(4 << 20, 30ms, reads), kEvery));
  const std::size_t quick = engine.Add(Job::Bytes("abc", kEvery));
  EXPECT_EQ(slow, 0u);
  EXPECT_EQ(quick, 1u);
  ASSERT_TRUE(engine.Wait(60s));
  const std::vector<Result> results = engine.TakeFinished();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].index, quick);
  EXPECT_EQ(results[0].digests, OracleDigests("abc"));
  EXPECT_EQ(results[1].index, slow);
  EXPECT_EQ(results[1].digests, OracleDigests(PatternBytes(4 << 20)));
  EXPECT_TRUE(engine.TakeFinished().empty()) << "a result is taken once";
}

TEST_F(DigestEngine, WaitSaysWhetherEveryJobHasFinished) {
  std::atomic<int> reads{0};
  Engine engine({.workers = 1});
  EXPECT_TRUE(engine.Wait(0ms)) << "no job is a finished run";
  engine.Add(Job::Opened(std::make_unique<SlowFile>(3 << 20, 60ms, reads)));
  EXPECT_FALSE(engine.Wait(10ms));
  EXPECT_TRUE(engine.Wait(60s));
  EXPECT_EQ(engine.TakeFinished().size(), 1u);
}

// A feeder keeps the workers a little ahead: it wakes when few enough jobs
// are left, not at every job and not only at the last.
TEST_F(DigestEngine, AFeederWakesWhenFewEnoughJobsAreLeft) {
  std::atomic<int> reads{0};
  Engine engine({.workers = 1});
  EXPECT_TRUE(engine.WaitUntilAtMost(3, 0ms)) << "no job is few enough";
  for (int i = 0; i < 6; ++i) engine.Add(Job::Opened(std::make_unique<SlowFile>(1 << 20, 20ms, reads)));
  EXPECT_FALSE(engine.WaitUntilAtMost(2, 5ms)) << "six slow jobs are not done in a moment";
  ASSERT_TRUE(engine.WaitUntilAtMost(2, 60s));
  const Progress progress = engine.progress();
  EXPECT_LE(progress.jobs_total - progress.jobs_done, 2u);
  EXPECT_GE(progress.jobs_total - progress.jobs_done, 1u) << "woken only at the last job";
  engine.Add(Job::Bytes("123456789", {Algorithm::Crc32, Algorithm::Md5}));
  ASSERT_TRUE(engine.WaitUntilAtMost(0, 60s));
  const std::vector<Result> results = engine.TakeFinished();
  ASSERT_EQ(results.size(), 7u);
  const auto crc = std::find_if(results.begin(), results.end(), [](const Result& r) { return r.index == 6; });
  ASSERT_NE(crc, results.end());
  EXPECT_EQ(crc->digests, (Digests{{Algorithm::Md5, OracleHex(Algorithm::Md5, "123456789")},
                                   {Algorithm::Crc32, "cbf43926"}}))
      << "CRC-32 beside MD5 from the one read";
}

// A file whose size its caller saw counts in the total from its adding,
// and the total meets what was read once it ends, whatever was said.
TEST_F(DigestEngine, ASizeSaidByTheCallerCountsFromTheStart) {
  std::atomic<int> reads{0};
  Engine engine({.workers = 1});
  engine.Add(Job::Opened(std::make_unique<SlowFile>(2 << 20, 30ms, reads)));
  const fs::path path = Write("sized", std::string(5000, 's'));
  engine.Add(Job::File(path, {Algorithm::Md5}).Sized(4000));  // it grew since it was looked at
  const Progress early = engine.progress();
  EXPECT_EQ(early.bytes_total, (2u << 20) + 4000u) << "the waiting file's size is counted";
  ASSERT_TRUE(engine.Wait(60s));
  const Progress done = engine.progress();
  EXPECT_EQ(done.bytes_total, (2u << 20) + 5000u);
  EXPECT_EQ(done.bytes_done, done.bytes_total);
  for (const Result& result : engine.TakeFinished()) EXPECT_TRUE(result.ok());
}

// Every file being read stops at a cancel before its next read: at most the
// read under way when it came is finished. Large files are read ahead of
// their digests, small ones in turn: both stop so.
TEST_F(DigestEngine, ACancelStopsEveryFileWithinOneChunk) {
  for (const std::uint64_t size : {std::uint64_t{12} << 20, std::uint64_t{64} << 20}) {
    std::atomic<int> reads[2] = {0, 0};
    Engine engine({.workers = 2});
    for (auto& count : reads) engine.Add(Job::Opened(std::make_unique<SlowFile>(size, 5ms, count), kEvery));
    while (reads[0] < 3 || reads[1] < 3) std::this_thread::sleep_for(1ms);
    const int at_cancel[2] = {reads[0], reads[1]};
    engine.Cancel();
    const auto results = RunAll(engine);
    ASSERT_EQ(results.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      EXPECT_TRUE(results.at(i).cancelled) << size;
      EXPECT_FALSE(results.at(i).error);
      EXPECT_TRUE(results.at(i).digests.empty());
      EXPECT_LE(reads[i] - at_cancel[i], 1) << "file " << i << " of " << size << " bytes read on after the cancel";
    }
  }
}

// Jobs that wait for a worker end at a cancel without being opened; jobs
// added after it run.
TEST_F(DigestEngine, ACancelEndsWaitingJobsUnopenedAndLaterJobsRun) {
  std::atomic<int> opened{0};
  std::atomic<int> reads{0};
  Engine engine({.workers = 1, .open = [&](const fs::path&) -> OpenedFile {
                   ++opened;
                   return std::make_unique<SlowFile>(8 << 20, 5ms, reads);
                 }});
  for (int i = 0; i < 50; ++i) engine.Add(Job::File("scripted"));
  while (reads == 0) std::this_thread::sleep_for(1ms);
  engine.Cancel();
  const auto cancelled = RunAll(engine);
  ASSERT_EQ(cancelled.size(), 50u);
  for (const auto& [index, result] : cancelled) EXPECT_TRUE(result.cancelled) << index;
  EXPECT_EQ(opened, 1) << "only the job being read was opened";

  const std::size_t later = engine.Add(Job::Bytes("abc"));
  const auto after = RunAll(engine);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after.at(later).digests, OracleDigests("abc", {Algorithm::Md5}));
}

TEST_F(DigestEngine, FilesThatCannotBeReadGiveTheirError) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder");
  const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = (dir_ / "socket").string();
  std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
  ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const struct {
    fs::path path;
    FileError error;
  } cases[] = {
      {"", FileError::NoName},
      {dir_ / "missing", FileError::NotFound},
      {dir_ / "missing" / "below", FileError::NotFound},
      {dir_ / "folder", FileError::IsFolder},
      // A FIFO without a writer would never start, a device never end.
      {dir_ / "fifo", FileError::NotRegular},
      {socket_path, FileError::NotRegular},
      {"/dev/zero", FileError::NotRegular},
      {"/dev/null", FileError::NotRegular},
  };
  Engine engine;
  for (const auto& c : cases) engine.Add(Job::File(c.path, kEvery));
  const auto results = RunAll(engine);
  ::close(server);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(results.at(i).error, cases[i].error) << cases[i].path;
    EXPECT_TRUE(results.at(i).digests.empty()) << cases[i].path;
    EXPECT_FALSE(results.at(i).cancelled);
  }
}

// A read that fails, and a file rewritten, grown or cut short after its
// first chunk: no digest, whether read in turn or side by side.
TEST_F(DigestEngine, AFileThatFailsOrChangesWhileReadHasNoDigest) {
  const struct {
    Change change;
    FileError error;
  } cases[] = {
      {Change::ReadError, FileError::ReadError},
      {Change::RewriteInPlace, FileError::ChangedWhileRead},
      {Change::Append, FileError::ChangedWhileRead},
      {Change::Truncate, FileError::ChangedWhileRead},
  };
  for (const std::uint64_t size : {std::uint64_t{3} << 20, std::uint64_t{20} << 20}) {
    Engine engine;
    for (const auto& c : cases)
      engine.Add(Job::Opened(std::make_unique<ScriptedFile>(PatternBytes(size), size, c.change), kEvery));
    const auto results = RunAll(engine);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      EXPECT_EQ(results.at(i).error, cases[i].error) << "case " << i << ", " << size << " bytes";
      EXPECT_TRUE(results.at(i).digests.empty());
    }
  }
}

// Progress read from another thread as the jobs go: the bytes done never
// pass the total for honest sizes and never go back, and both meet at the
// end, with every job counted.
TEST_F(DigestEngine, ProgressReachesTheTotalAndNeverPassesIt) {
  std::atomic<int> reads{0};
  // Files by their paths say their sizes only when opened: slow ones here.
  Engine engine({.workers = 2, .open = [&](const fs::path& path) -> OpenedFile {
                   return std::make_unique<SlowFile>(std::stoull(path.string()), 2ms, reads);
                 }});
  std::uint64_t sum = 0;
  for (const std::uint64_t size : {std::uint64_t{5} << 20, std::uint64_t{20} << 20, std::uint64_t{0}}) {
    engine.Add(Job::Opened(std::make_unique<SlowFile>(size, 2ms, reads)));
    engine.Add(Job::File(std::to_string(size)));
    sum += 2 * size;
  }
  std::vector<Progress> seen;
  while (!engine.Wait(1ms)) seen.push_back(engine.progress());
  seen.push_back(engine.progress());
  ASSERT_GT(seen.size(), 10u);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    ASSERT_LE(seen[i].bytes_done, seen[i].bytes_total) << "sample " << i;
    ASSERT_LE(seen[i].bytes_total, sum) << "sample " << i;
    ASSERT_LE(seen[i].jobs_done, seen[i].jobs_total);
    if (i > 0) {
      ASSERT_GE(seen[i].bytes_done, seen[i - 1].bytes_done) << "sample " << i;
    }
  }
  EXPECT_EQ(seen.back().bytes_done, sum);
  EXPECT_EQ(seen.back().bytes_total, sum);
  EXPECT_EQ(seen.back().jobs_done, 6u);
  EXPECT_EQ(seen.back().jobs_total, 6u);
}

// Where a size was wrong, the job's share of both counts becomes what it
// read (or what it said, if it failed short of that), so the two still meet.
TEST_F(DigestEngine, ProgressMeetsTheTotalWhereSizesWereWrong) {
  const std::string content = PatternBytes((2 << 20) + 7);
  Engine engine;
  engine.Add(Job::Opened(std::make_unique<ScriptedFile>(content, 0)));          // as /proc says
  engine.Add(Job::Opened(std::make_unique<ScriptedFile>(content, 5 << 20)));    // says more than it holds
  engine.Add(Job::Opened(std::make_unique<ScriptedFile>(content, content.size(), Change::ReadError)));
  RunAll(engine);
  const Progress progress = engine.progress();
  EXPECT_EQ(progress.bytes_done, progress.bytes_total);
  EXPECT_EQ(progress.bytes_total, content.size() + (5 << 20) + content.size());
}

// A source that tells how many of its kind are being read at once: from
// its first read to its last, which finds its end.
class SharedDiskFile final : public FileSource {
 public:
  SharedDiskFile(std::atomic<int>& reading, std::atomic<int>& most) : reading_(reading), most_(most) {}
  std::uint64_t size() const override { return 6 << 20; }
  std::int64_t Read(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    if (offset == 0) {
      const int now = ++reading_;
      for (int most = most_; now > most && !most_.compare_exchange_weak(most, now);) {
      }
    }
    std::this_thread::sleep_for(2ms);
    const std::uint64_t n = std::min<std::uint64_t>(buffer.size(), size() - std::min(offset, size()));
    if (n == 0) --reading_;
    std::fill_n(buffer.begin(), n, 'x');
    return static_cast<std::int64_t>(n);
  }
  bool Unchanged() const override { return true; }

 private:
  std::atomic<int>& reading_;
  std::atomic<int>& most_;
};

// Files on a spinning disk are read one at a time; those on two spinning
// disks, or on solid-state storage, side by side.
TEST_F(DigestEngine, OneReaderAtATimePerSpinningDisk) {
  struct Kind {
    Disk disk;
    std::atomic<int> reading{0};
    std::atomic<int> most{0};
  };
  std::map<std::string, Kind> kinds;
  kinds["hdd1"].disk = {1, true};
  kinds["hdd2"].disk = {2, true};
  kinds["ssd"].disk = {3, false};
  Engine engine({
      .workers = 6,
      .open = [&](const fs::path& path) -> OpenedFile {
        return std::make_unique<SharedDiskFile>(kinds.at(path.parent_path().string()).reading,
                                                kinds.at(path.parent_path().string()).most);
      },
      .disk_of = [&](const fs::path& path) { return kinds.at(path.parent_path().string()).disk; },
  });
  for (int i = 0; i < 4; ++i)
    for (const char* kind : {"ssd", "hdd1", "hdd2"}) engine.Add(Job::File(fs::path(kind) / std::to_string(i)));
  const auto results = RunAll(engine);
  ASSERT_EQ(results.size(), 12u);
  for (const auto& [index, result] : results) EXPECT_TRUE(result.ok()) << index;
  EXPECT_EQ(kinds["hdd1"].most, 1);
  EXPECT_EQ(kinds["hdd2"].most, 1);
  EXPECT_GE(kinds["ssd"].most, 2) << "files on solid-state storage were read one at a time";
}

// A job that waits for its spinning disk ends at a cancel, unopened.
TEST_F(DigestEngine, ACancelEndsAJobWaitingForItsDisk) {
  std::atomic<int> reads{0}, opened{0};
  Engine engine({
      .workers = 2,
      .open = [&](const fs::path&) -> OpenedFile {
        ++opened;
        return std::make_unique<SlowFile>(64 << 20, 5ms, reads);
      },
      .disk_of = [](const fs::path&) { return Disk{7, true}; },
  });
  engine.Add(Job::File("first"));
  engine.Add(Job::File("second"));
  while (reads == 0) std::this_thread::sleep_for(1ms);
  std::this_thread::sleep_for(20ms);  // the second worker is waiting for the disk by now
  engine.Cancel();
  const auto results = RunAll(engine);
  EXPECT_TRUE(results.at(0).cancelled);
  EXPECT_TRUE(results.at(1).cancelled);
  EXPECT_EQ(opened, 1);
}

int ThreadsOfThisProcess() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  return -1;
}

// Many small jobs make no thread or buffer each: the pool keeps to its
// workers, whatever the number of jobs.
TEST_F(DigestEngine, ManySmallJobsRunOnThePoolAlone) {
  const int before = ThreadsOfThisProcess();
  Engine engine({.workers = 3});
  constexpr int kJobs = 20000;
  for (int i = 0; i < kJobs; ++i) engine.Add(Job::Bytes(std::to_string(i), {Algorithm::Md5, Algorithm::Sha256}));
  int most = 0;
  while (!engine.Wait(0ms)) most = std::max(most, ThreadsOfThisProcess());
  EXPECT_LE(most - before, 3);
  const auto results = RunAll(engine);
  ASSERT_EQ(results.size(), static_cast<std::size_t>(kJobs));
  EXPECT_EQ(results.at(12345).digests, OracleDigests("12345", {Algorithm::Md5, Algorithm::Sha256}));
}

// Dropping the engine mid-run stops its jobs and its threads.
TEST_F(DigestEngine, AnEngineDroppedMidRunStops) {
  std::atomic<int> reads{0};
  const auto start = std::chrono::steady_clock::now();
  {
    Engine engine({.workers = 2});
    for (int i = 0; i < 4; ++i) engine.Add(Job::Opened(std::make_unique<SlowFile>(256 << 20, 5ms, reads), kEvery));
    while (reads < 4) std::this_thread::sleep_for(1ms);
  }
  const int at_end = reads;
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(reads, at_end) << "a file was read after its engine was gone";
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

}  // namespace
}  // namespace corvane::digest
