// Windows of files mapped into memory: their bytes, what cannot be mapped,
// a file cut short under a window (no crash, zeros past the new end, the
// window marked cut), and the SIGBUS handler passing every other SIGBUS on
// to whoever had it before.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "runtime/files/file_source.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

std::string RandomText(std::size_t size) {
  std::mt19937 random(static_cast<unsigned>(size));
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

class FileWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("corvane-windows-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& content) {
    const fs::path path = dir_ / ("file" + std::to_string(written_++));
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  static std::unique_ptr<FileSource> Open(const fs::path& path) {
    OpenedFile opened = OpenFileSource(path);
    EXPECT_TRUE(std::holds_alternative<std::unique_ptr<FileSource>>(opened)) << path;
    return std::holds_alternative<std::unique_ptr<FileSource>>(opened)
               ? std::move(std::get<std::unique_ptr<FileSource>>(opened))
               : nullptr;
  }

  fs::path dir_;
  int written_ = 0;
};

constexpr std::size_t kMiB = 1 << 20;

TEST_F(FileWindows, AWindowHoldsTheFilesBytesFromItsOffset) {
  const std::string content = RandomText(3 * kMiB + 5);
  const auto file = Open(Write(content));
  ASSERT_TRUE(file);
  const struct {
    std::uint64_t offset;
    std::size_t length;
  } cases[] = {{0, content.size()}, {0, kMiB}, {kMiB, kMiB}, {2 * kMiB, kMiB + 5}, {3 * kMiB, 5}};
  for (const auto& c : cases) {
    const auto window = file->Map(c.offset, c.length);
    ASSERT_TRUE(window) << c.offset;
    ASSERT_EQ(window->bytes().size(), c.length);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(window->bytes().data()), c.length),
              content.substr(c.offset, c.length))
        << c.offset;
    EXPECT_FALSE(window->Cut());
  }
}

// What is not mapped is read instead: nothing, an offset between pages,
// and files the system gives no mapping of.
TEST_F(FileWindows, WhatCannotBeMappedHasNoWindow) {
  const auto file = Open(Write(RandomText(2 * kMiB)));
  ASSERT_TRUE(file);
  EXPECT_FALSE(file->Map(0, 0));
  EXPECT_FALSE(file->Map(100, kMiB));
  const auto proc = Open("/proc/self/status");
  ASSERT_TRUE(proc);
  EXPECT_FALSE(proc->Map(0, kMiB));
}

// The file is cut short while mapped, at the start, inside a page and on a
// page's edge: the window's bytes before the new end stay the file's, those
// past it read as zeros instead of ending the program, and only that window
// is marked cut.
TEST_F(FileWindows, AFileCutShortUnderAWindowReadsZerosAndMarksItCut) {
  const std::string content = RandomText(4 * kMiB);
  const fs::path other_path = Write(content);
  const auto other = Open(other_path);
  ASSERT_TRUE(other);
  const auto untouched = other->Map(0, content.size());
  ASSERT_TRUE(untouched);
  for (const std::size_t cut_to : {std::size_t{0}, std::size_t{100}, kMiB, 3 * kMiB + 4097}) {
    const fs::path path = Write(content);
    const auto file = Open(path);
    ASSERT_TRUE(file);
    const auto window = file->Map(0, content.size());
    ASSERT_TRUE(window);
    fs::resize_file(path, cut_to);
    const std::span<const std::uint8_t> bytes = window->bytes();
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto expected = static_cast<std::uint8_t>(i < cut_to ? content[i] : 0);
      wrong += bytes[i] != expected;
    }
    EXPECT_EQ(wrong, 0u) << "cut to " << cut_to;
    EXPECT_EQ(window->Cut(), cut_to < content.size()) << "cut to " << cut_to;
    EXPECT_FALSE(untouched->Cut());
  }
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(untouched->bytes().data()), content.size()), content);
}

// A window unmapped gives its place back: many more windows than the
// handler has places for are mapped one after another, and each is still
// guarded (a cut marks it).
TEST_F(FileWindows, WindowsDroppedGiveTheirPlacesBack) {
  const std::string content = RandomText(64 << 10);
  const fs::path path = Write(content);
  for (int i = 0; i < 1000; ++i) {
    const auto file = Open(path);
    ASSERT_TRUE(file);
    const auto window = file->Map(0, content.size());
    ASSERT_TRUE(window) << "window " << i;
    EXPECT_FALSE(window->Cut());
  }
  const auto file = Open(path);
  const auto window = file->Map(0, content.size());
  ASSERT_TRUE(window);
  fs::resize_file(path, 0);
  EXPECT_EQ(window->bytes()[content.size() - 1], 0);
  EXPECT_TRUE(window->Cut());
}

// SIGBUS that is not a fault in a guarded window goes on to the handler
// there was before, or kills as it always did. Each case runs in a new
// process (threadsafe death tests run the test binary afresh), where the
// handler is installed by the first window, after the program's own.
class FileWindowsDeath : public FileWindows {
 protected:
  void SetUp() override {
    FileWindows::SetUp();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }

  // Maps a window of a new file, which installs the handler.
  void MapAWindow() {
    file_ = Open(Write(RandomText(1 << 16)));
    window_ = file_->Map(0, 1 << 16);
    if (!window_) _exit(10);
  }

  // A fault outside any guarded window: a file cut short under a mapping
  // of the test's own.
  void FaultOutsideAWindow() {
    const fs::path path = Write(RandomText(1 << 16));
    const int fd = ::open(path.c_str(), O_RDONLY);
    auto* bytes = static_cast<volatile const char*>(::mmap(nullptr, 1 << 16, PROT_READ, MAP_SHARED, fd, 0));
    fs::resize_file(path, 0);
    static_cast<void>(bytes[(1 << 16) - 1]);
  }

  std::unique_ptr<FileSource> file_;
  std::unique_ptr<FileWindow> window_;
};

TEST_F(FileWindowsDeath, AFaultOutsideAnyWindowStillKills) {
  EXPECT_DEATH(
      {
        MapAWindow();
        FaultOutsideAWindow();
      },
      "");
}

TEST_F(FileWindowsDeath, ASigbusSentStillKills) {
  EXPECT_DEATH(
      {
        MapAWindow();
        ::raise(SIGBUS);
      },
      "");
}

// The program's handler, there first, gets both a SIGBUS sent and a fault
// outside a window, while a cut under a window is caught before it.
void ExitWithCode(int, siginfo_t* info, void*) { _exit(info->si_code > 0 ? 21 : 20); }

TEST_F(FileWindowsDeath, AHandlerThereBeforeGetsEveryOtherSigbus) {
  const auto install = [] {
    struct sigaction action {};
    action.sa_sigaction = ExitWithCode;
    action.sa_flags = SA_SIGINFO;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, nullptr);
  };
  const auto cut_under_the_window = [this] {
    const fs::path path = dir_ / "cut";
    std::ofstream(path, std::ios::binary) << RandomText(1 << 16);
    const auto file = Open(path);
    const auto window = file->Map(0, 1 << 16);
    fs::resize_file(path, 0);
    if (window->bytes()[(1 << 16) - 1] != 0 || !window->Cut()) _exit(11);
  };
  EXPECT_EXIT(
      {
        install();
        MapAWindow();
        cut_under_the_window();
        ::raise(SIGBUS);
      },
      ::testing::ExitedWithCode(20), "");
  EXPECT_EXIT(
      {
        install();
        MapAWindow();
        cut_under_the_window();
        FaultOutsideAWindow();
      },
      ::testing::ExitedWithCode(21), "");
}

}  // namespace
}  // namespace corvane
