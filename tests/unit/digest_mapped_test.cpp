// Large files digested from a mapping of the file: the same digests as the
// read and as OpenSSL's around the window and ring edges, a mapping refused
// at the start or partway, a file cut short or grown while mapped (an error,
// and the process lives), and a cancel within one chunk, each at a point
// the test scripts from the file's own mapping.

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "runtime/digest/engine.h"
#include "runtime/digest/mapped_windows.h"
#include "runtime/digest/read_input.h"
#include "tests/unit/digest_oracle.h"

namespace corvane::digest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::uint64_t kMiB = 1 << 20;
constexpr Algorithm kBoth[] = {Algorithm::Md5, Algorithm::Sha512};

Digests OracleDigests(std::string_view bytes) { return OpenSslDigests(bytes, {std::begin(kBoth), std::end(kBoth)}); }

// A real file, opened by the file layer, whose mappings the test sees: it
// may refuse them from a given window on, and runs `on_map` with each
// window's offset once it is mapped and before a byte of it is digested.
class WatchedFile final : public FileSource {
 public:
  WatchedFile(const fs::path& path, int maps_allowed = 1 << 30, std::function<void(std::uint64_t)> on_map = {})
      : file_(std::get<std::unique_ptr<FileSource>>(OpenFileSource(path))),
        maps_allowed_(maps_allowed),
        on_map_(std::move(on_map)) {}
  std::uint64_t size() const override { return file_->size(); }
  std::int64_t Read(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    bytes_read_ += offset < size() ? std::min<std::uint64_t>(buffer.size(), size() - offset) : 0;
    return file_->Read(offset, buffer);
  }
  bool Unchanged() const override { return file_->Unchanged(); }
  std::unique_ptr<FileWindow> Map(std::uint64_t offset, std::size_t length) override {
    if (maps_ >= maps_allowed_) return nullptr;
    ++maps_;
    auto window = file_->Map(offset, length);
    if (window && on_map_) on_map_(offset);
    return window;
  }

  int maps() const { return maps_; }
  std::uint64_t bytes_read() const { return bytes_read_; }

 private:
  std::unique_ptr<FileSource> file_;
  int maps_allowed_;
  std::function<void(std::uint64_t)> on_map_;
  int maps_ = 0;
  std::uint64_t bytes_read_ = 0;
};

class MappedDigest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("corvane-mapped-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& content) {
    const fs::path path = dir_ / ("file" + std::to_string(written_++));
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  static Result Digest(FileSource& file, const ReadingHooks& hooks = {}) {
    ReadBuffer buffer;
    return ReadAndDigest(file, {std::begin(kBoth), std::end(kBoth)}, buffer, hooks);
  }

  fs::path dir_;
  int written_ = 0;
};

std::uint64_t Windows(std::uint64_t size) { return (size + kWindow - 1) / kWindow; }

// Sizes around where mapping starts (16 MiB), the window (32 MiB) and the
// chunk (1 MiB); each mapped whole, never mapped, and mapped for its first
// window only, then read: every way gives OpenSSL's digests, and reads
// only what was not mapped.
TEST_F(MappedDigest, GivesTheDigestsOfTheReadAroundEveryEdge) {
  const std::uint64_t sizes[] = {16 * kMiB - 1, 16 * kMiB, 16 * kMiB + 1, 32 * kMiB - 1, 32 * kMiB,
                                 32 * kMiB + 1, 33 * kMiB + 4095, 64 * kMiB, 64 * kMiB + 4097};
  for (const std::uint64_t size : sizes) {
    const std::string content = RandomBytes(size);
    const Digests expected = OracleDigests(content);
    const fs::path path = Write(content);
    const bool mapped = size >= kSideBySideFrom;
    const struct {
      int maps_allowed;
      std::uint64_t maps;        // windows mapped
      std::uint64_t bytes_read;  // the rest
    } ways[] = {
        {1 << 30, mapped ? Windows(size) : 0, mapped ? 0 : size},
        {0, 0, size},
        {1, mapped ? 1u : 0u, mapped ? size - std::min<std::uint64_t>(size, kWindow) : size},
    };
    for (const auto& way : ways) {
      WatchedFile file(path, way.maps_allowed);
      const Result result = Digest(file);
      const std::string what = std::to_string(size) + " bytes, " + std::to_string(way.maps_allowed) + " maps allowed";
      EXPECT_TRUE(result.ok()) << what;
      EXPECT_EQ(result.bytes, size) << what;
      EXPECT_EQ(result.digests, expected) << what;
      EXPECT_EQ(static_cast<std::uint64_t>(file.maps()), way.maps) << what;
      EXPECT_EQ(file.bytes_read(), way.bytes_read) << what;
    }
  }
}

// The file changes as a window is mapped, before any of it is digested: cut
// short to within that window or the one before (the algorithms then touch
// pages past its end: SIGBUS), to nothing, or grown or rewritten. Every
// case ends as a file changed while read, with no digest, and the process
// goes on.
TEST_F(MappedDigest, AFileChangedWhileMappedHasNoDigest) {
  const std::uint64_t size = 80 * kMiB;
  const std::string content = RandomBytes(size);
  const struct {
    std::uint64_t at_window;  // the offset of the window whose mapping changes it
    std::function<void(const fs::path&)> change;
    const char* what;
  } cases[] = {
      {0, [](const fs::path& p) { fs::resize_file(p, 5 * kMiB); }, "cut to 5 MiB as the first window is mapped"},
      {kWindow, [](const fs::path& p) { fs::resize_file(p, kWindow); }, "cut to the second window's start"},
      {kWindow, [](const fs::path& p) { fs::resize_file(p, 40 * kMiB + 100); }, "cut inside a page"},
      {kWindow, [](const fs::path& p) { fs::resize_file(p, 0); }, "cut to nothing"},
      {2 * kWindow, [](const fs::path& p) { fs::resize_file(p, 80 * kMiB - 1); }, "one byte less"},
      {kWindow, [](const fs::path& p) { std::ofstream(p, std::ios::binary | std::ios::app) << "more"; }, "grown"},
      {kWindow,
       [](const fs::path& p) {
         std::fstream(p, std::ios::binary | std::ios::in | std::ios::out).seekp(50 * kMiB) << "other";
       },
       "rewritten in place"},
  };
  for (const auto& c : cases) {
    const fs::path path = Write(content);
    int changes = 0;
    WatchedFile file(path, 1 << 30, [&](std::uint64_t offset) {
      if (offset == c.at_window && changes++ == 0) c.change(path);
    });
    const Result result = Digest(file);
    EXPECT_EQ(changes, 1) << c.what;
    EXPECT_EQ(result.error, FileError::ChangedWhileRead) << c.what;
    EXPECT_TRUE(result.digests.empty()) << c.what;
  }
}

// A cancel that comes as the second window is mapped: at most the chunk
// under way is handed on after it, and the job ends cancelled.
TEST_F(MappedDigest, ACancelStopsWithinOneChunk) {
  const fs::path path = Write(RandomBytes(96 * kMiB));
  std::atomic<bool> cancel{false};
  std::uint64_t read = 0;
  std::uint64_t read_at_cancel = 0;
  WatchedFile file(path, 1 << 30, [&](std::uint64_t offset) {
    if (offset != kWindow) return;
    cancel = true;
    read_at_cancel = read;
  });
  const Result result = Digest(file, {.stopped = [&] { return cancel.load(); },
                                      .read = [&](std::uint64_t bytes) { read += bytes; }});
  EXPECT_TRUE(result.cancelled);
  EXPECT_TRUE(result.digests.empty());
  EXPECT_EQ(read_at_cancel, kWindow);
  EXPECT_LE(read - read_at_cancel, kChunk);
}

// Through the engine: several mapped files at once, with a small one, and
// a cancel of them all from one file's second window; the progress never
// goes back nor passes the total, and meets it.
TEST_F(MappedDigest, SeveralMappedJobsAtOnceWithProgressToTheTotal) {
  const std::uint64_t sizes[] = {17 * kMiB, 40 * kMiB + 3, 70 * kMiB, 5 * kMiB};
  Engine engine({.workers = 3});
  std::map<std::size_t, std::uint64_t> size_of_job;
  std::map<std::uint64_t, Digests> expected;
  std::uint64_t sum = 0;
  for (const std::uint64_t size : sizes) {
    const std::string content = RandomBytes(size);
    expected[size] = OracleDigests(content);
    size_of_job[engine.Add(Job::File(Write(content), kBoth))] = size;
    sum += size;
  }
  std::vector<Progress> seen;
  while (!engine.Wait(1ms)) seen.push_back(engine.progress());
  seen.push_back(engine.progress());
  for (std::size_t i = 1; i < seen.size(); ++i) {
    ASSERT_LE(seen[i].bytes_done, seen[i].bytes_total) << "sample " << i;
    ASSERT_GE(seen[i].bytes_done, seen[i - 1].bytes_done) << "sample " << i;
  }
  EXPECT_EQ(seen.back().bytes_done, sum);
  EXPECT_EQ(seen.back().bytes_total, sum);
  for (Result& result : engine.TakeFinished()) {
    EXPECT_TRUE(result.ok()) << "job " << result.index;
    EXPECT_EQ(result.digests, expected[size_of_job.at(result.index)]) << "job " << result.index;
  }

  Engine cancelled({.workers = 2});
  for (int i = 0; i < 2; ++i)
    cancelled.Add(Job::Opened(std::make_unique<WatchedFile>(Write(RandomBytes(96 * kMiB)), 1 << 30,
                                                            [&](std::uint64_t offset) {
                                                              if (offset == kWindow) cancelled.Cancel();
                                                            }),
                              kBoth));
  ASSERT_TRUE(cancelled.Wait(60s));
  const auto results = cancelled.TakeFinished();
  ASSERT_EQ(results.size(), 2u);
  for (const Result& result : results) {
    EXPECT_TRUE(result.cancelled) << "job " << result.index;
    EXPECT_TRUE(result.digests.empty());
  }
}

}  // namespace
}  // namespace corvane::digest
