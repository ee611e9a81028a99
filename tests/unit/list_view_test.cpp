// A list window over the fake binding and real files: its rows drawn from
// the run in the order on show, the summary said once the run is over,
// Stop and Esc stopping at once, closing stopping the run, the problems
// brought to the top, copy, and the same list run again in its window.

#include "runtime/core/list_windows.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/hash/hasher.h"
#include "runtime/text/unicode.h"
#include "tests/fake_adapter.h"
#include "tests/scripted_files.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::u16string U(std::string_view utf8) { return unicode::Utf8ToUtf16(utf8); }
std::string Md5(std::string_view bytes) { return HexDigest(Algorithm::Md5, bytes); }

class ListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("corvane-listview-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    windows_.reset();
    fs::remove_all(dir_);
  }
  fs::path Write(const std::string& name, const std::string& content) {
    std::ofstream(dir_ / name, std::ios::binary) << content;
    return dir_ / name;
  }
  // Opens the list `text` named `name` and runs it to its end.
  FakeList& Open(const std::string& text, const std::string& name = "MD5SUMS", bool to_the_end = true) {
    windows_->Open(Write(name, text));
    FakeList& list = *adapter_.lists.back();
    if (to_the_end) list.TickUntilDone();
    return list;
  }
  // Every file "locked.txt" cannot be read, as for a user without the permission.
  static OpenedFile Opener(const fs::path& path) {
    if (path.filename() == "locked.txt") return FileError::NoPermission;
    if (path.filename() == "slow.bin") {
      static std::atomic<int> reads;
      return std::make_unique<SlowFile>(64 << 20, 40ms, reads);
    }
    return OpenFileSource(path);
  }

  fs::path dir_;
  FakeAdapter adapter_;
  FileOpener open_ = Opener;
  std::unique_ptr<ListWindows> windows_ = std::make_unique<ListWindows>(adapter_, open_);
};

// A list of each outcome, in this order.
std::string EveryOutcome() {
  return Md5("good") + "  good.txt\n" + Md5("good") + "  bad.txt\n" + Md5("good") + "  missing.txt\n" +
         Md5("good") + "  locked.txt\n" + "no digest here\n" + Md5("good") + "  MD5SUMS\n";
}

class ListViewRows : public ListViewTest {
 protected:
  void SetUp() override {
    ListViewTest::SetUp();
    Write("good.txt", "good");
    Write("bad.txt", "bad!");
    Write("locked.txt", "good");
  }
};

TEST_F(ListViewRows, EachEntryIsARowAndTheVerdictIsSaidOnceOver) {
  const FakeList& list = Open(EveryOutcome());
  EXPECT_EQ(list.look.title, u"MD5SUMS");
  ASSERT_EQ(list.look.columns.size(), 6u);
  EXPECT_EQ(list.look.columns[3].header, u"状态");
  ASSERT_EQ(list.rows, 6u);
  const struct {
    const char* name;
    const char* status;
    std::string computed;
  } expected[] = {
      {"good.txt", "一致", Md5("good")},
      {"bad.txt", "不一致", Md5("bad!")},
      {"missing.txt", "缺失", ""},
      {"locked.txt", "无法读取（没有读取权限）", ""},
      {"no digest here", "格式有误（第 5 行，无法识别的格式）", ""},
      {"MD5SUMS", "清单不能包含自身的摘要", ""},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const std::vector<std::u16string> row = list.Row(i);
    EXPECT_EQ(row[0], U(expected[i].name)) << i;
    EXPECT_EQ(row[3], U(expected[i].status)) << i;
    EXPECT_EQ(row[5], U(expected[i].computed)) << i;
  }
  EXPECT_EQ(list.Row(0)[2], u"MD5");
  EXPECT_EQ(list.Row(0)[1], u"4 字节");
  const std::u16string verdict = U("5 个文件中 1 个不一致，1 个缺失，1 个无法读取，1 行格式有误");
  EXPECT_EQ(list.summary, verdict);
  EXPECT_TRUE(list.failure);
  EXPECT_EQ(list.announced, std::vector<std::u16string>{verdict}) << "said once, when the run ended";
  EXPECT_FALSE(list.enabled[0]) << "nothing left to stop";
  EXPECT_FALSE(list.ticks) << "no ticks once the run is over";
  EXPECT_TRUE(list.progress.starts_with(U("已读取 "))) << unicode::Utf16ToUtf8(list.progress);
}

TEST_F(ListViewRows, ProblemsFirstTogglesTheOrderAndTheCaptionSaysWhichAPressGives) {
  FakeList& list = Open(EveryOutcome());
  EXPECT_EQ(list.captions[1], U("问题优先(&P)"));
  const int redraws = list.redraws;
  list.events->Pressed(ListButton::ProblemsFirst);
  EXPECT_GT(list.redraws, redraws);
  EXPECT_EQ(list.captions[1], U("按清单顺序(&O)"));
  std::vector<std::u16string> names;
  for (std::size_t i = 0; i < list.rows; ++i) names.push_back(list.Row(i)[0]);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"bad.txt", u"locked.txt", u"missing.txt", u"no digest here",
                                                u"MD5SUMS", u"good.txt"}));
  list.events->Pressed(ListButton::ProblemsFirst);
  EXPECT_EQ(list.Row(0)[0], u"good.txt") << "back in the list's order";
  EXPECT_EQ(list.captions[1], U("问题优先(&P)"));
}

TEST_F(ListViewRows, CopyGivesTheSelectedRowsOrAllOneLineEach) {
  FakeList& list = Open(EveryOutcome());
  list.selected = {1, 2};
  list.events->CopyAsked();
  ASSERT_TRUE(list.clipboard);
  EXPECT_EQ(*list.clipboard, U("bad.txt\t4 字节\tMD5\t不一致\t" + Md5("good") + "\t" + Md5("bad!") + "\n" +
                               "missing.txt\t\tMD5\t缺失\t" + Md5("good") + "\t\n"));
  // In the order on show, by the button as by Ctrl+C.
  list.events->Pressed(ListButton::ProblemsFirst);
  list.selected = {0};
  list.clipboard.reset();
  list.events->Pressed(ListButton::Copy);
  ASSERT_TRUE(list.clipboard);
  EXPECT_TRUE(list.clipboard->starts_with(u"bad.txt\t"));
  list.selected.clear();
  list.events->CopyAsked();
  EXPECT_EQ(std::count(list.clipboard->begin(), list.clipboard->end(), u'\n'), 6) << "none selected: every row";
}

TEST_F(ListViewTest, StopAndEscStopTheRunAtOnceAndSayHowManyWereChecked) {
  Write("a.txt", "a");
  Write("slow.bin", "read through the scripted opener");
  for (const bool by_key : {false, true}) {
    FakeList& list = Open(Md5("a") + "  a.txt\n" + Md5("x") + "  slow.bin\n" + Md5("x") + "  ./slow.bin\n",
                          by_key ? "KEYSUMS.md5" : "MD5SUMS", false);
    // Until the slow file is being read.
    for (int i = 0; i < 400 && list.Row(0)[3] != u"一致"; ++i) {
      std::this_thread::sleep_for(5ms);
      list.events->Tick();
    }
    ASSERT_EQ(list.Row(0)[3], u"一致");
    const auto pressed = std::chrono::steady_clock::now();
    if (by_key) {
      EXPECT_TRUE(list.events->KeyPressed(Key::Escape));
    } else {
      list.events->Pressed(ListButton::Stop);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - pressed, 1s) << "the 64 MiB file was not read to its end";
    EXPECT_EQ(list.summary, U("已停止：已检查 1 个文件，共 3 个")) << by_key;
    EXPECT_EQ(list.Row(1)[3], U("未检查（已停止）"));
    EXPECT_EQ(list.Row(2)[3], U("未检查（已停止）")) << "the same file listed twice";
    EXPECT_EQ(list.announced.size(), 1u);
    EXPECT_FALSE(list.enabled[0]);
    EXPECT_TRUE(list.open());
    EXPECT_TRUE(list.events->KeyPressed(Key::Escape)) << "Esc once stopped closes the window";
    EXPECT_FALSE(list.open());
  }
}

TEST_F(ListViewTest, ClosingTheWindowStopsItsRun) {
  Write("slow.bin", "read through the scripted opener");
  FakeList& list = Open(Md5("x") + "  slow.bin\n", "MD5SUMS", false);
  std::this_thread::sleep_for(100ms);
  const auto closed = std::chrono::steady_clock::now();
  list.events->Closed();
  EXPECT_LT(std::chrono::steady_clock::now() - closed, 1s) << "the run ended within a chunk";
  EXPECT_FALSE(list.open());
  EXPECT_TRUE(windows_->Windows().empty());
  // Digested again, the list opens a new window.
  windows_->Open(dir_ / "MD5SUMS");
  EXPECT_EQ(adapter_.lists.size(), 2u);
  EXPECT_EQ(windows_->Windows().size(), 1u);
}

TEST_F(ListViewTest, TheSameListAgainRunsAgainInItsWindow) {
  Write("a.txt", "a");
  FakeList& list = Open(Md5("a") + "  a.txt\n");
  EXPECT_EQ(list.summary, U("1 个文件全部一致"));
  Write("a.txt", "changed");
  windows_->Open(dir_ / "MD5SUMS");
  EXPECT_EQ(adapter_.lists.size(), 1u) << "no second window";
  EXPECT_TRUE(list.enabled[0]) << "a new run";
  list.TickUntilDone();
  EXPECT_EQ(list.summary, U("1 个文件中 1 个不一致"));
  EXPECT_EQ(list.announced.size(), 2u);
  Write("OTHER.md5", Md5("a") + "  a.txt\n");
  windows_->Open(dir_ / "OTHER.md5");
  EXPECT_EQ(adapter_.lists.size(), 2u) << "another list, another window";
}

TEST_F(ListViewTest, AMirrorsListSpeaksOfTheFilesPresent) {
  Write("a.iso", "a");
  std::string list_text = Md5("a") + "  a.iso\n";
  for (int i = 0; i < 9; ++i) list_text += Md5("z") + "  other" + std::to_string(i) + ".iso\n";
  const FakeList& list = Open(list_text, "SHA256SUMS.md5");
  EXPECT_EQ(list.summary, U("此文件夹中的 1 个文件一致；清单中另有 9 个文件不在此文件夹中"));
  EXPECT_FALSE(list.failure);
  EXPECT_EQ(list.rows, 10u) << "the absent files stay in their rows";
}

TEST_F(ListViewTest, AListThatCannotBeReadSaysWhy) {
  windows_->Open(dir_ / "locked.txt");
  ASSERT_EQ(adapter_.lists.size(), 1u);
  FakeList& list = *adapter_.lists.back();
  list.TickUntilDone();
  EXPECT_EQ(list.summary, U("无法读取清单：没有读取权限"));
  EXPECT_TRUE(list.failure);
  EXPECT_EQ(list.rows, 0u);
  EXPECT_EQ(list.announced, std::vector<std::u16string>{list.summary});
}

}  // namespace
}  // namespace corvane::testing
