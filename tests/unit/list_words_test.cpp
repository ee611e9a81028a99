// The list window's words: each status as a row says it, the summary's
// verdict for each kind of outcome (the mirror's list, a stopped run, the
// list that cannot be read), the progress line and the sizes.

#include "runtime/words/list_words.h"

#include <gtest/gtest.h>

namespace corvane::words {
namespace {

using verify::Counts;
using verify::Progress;
using verify::Row;
using verify::Stage;
using verify::Status;
using namespace std::chrono_literals;

Row RowOf(Status status) {
  Row row;
  row.line = 7;
  row.status = status;
  return row;
}

TEST(ListWords, EachStatusSaysWhatHappenedAndWhy) {
  struct Case {
    Row row;
    const char* said;
  };
  Row unreadable = RowOf(Status::Unreadable), folder = RowOf(Status::Unreadable), malformed = RowOf(Status::Malformed),
      refused = RowOf(Status::Refused), outside = RowOf(Status::Match), linked = RowOf(Status::Mismatch);
  unreadable.file_error = FileError::NoPermission;
  folder.file_error = FileError::IsFolder;
  malformed.fault = LineFault::WrongLength;
  refused.refusal = Refusal::NetworkPath;
  outside.outside = true;
  linked.through_link = true;
  const Case cases[] = {
      {RowOf(Status::Match), "一致"},
      {RowOf(Status::Mismatch), "不一致"},
      {RowOf(Status::Missing), "缺失"},
      {unreadable, "无法读取（没有读取权限）"},
      {folder, "无法读取（这是一个文件夹）"},
      {malformed, "格式有误（第 7 行，摘要的位数不对）"},
      {refused, "未打开（这是网络路径）"},
      {RowOf(Status::ListItself), "清单不能包含自身的摘要"},
      {RowOf(Status::Cancelled), "未检查（已停止）"},
      {RowOf(Status::Pending), "等待检查"},
      {outside, "一致；在清单所在的文件夹之外"},
      {linked, "不一致；经链接通往清单所在的文件夹之外"},
  };
  for (const Case& c : cases) EXPECT_EQ(StatusWords(c.row), c.said) << static_cast<int>(c.row.status);
}

TEST(ListWords, CellsFollowTheColumns) {
  Row row = RowOf(Status::Mismatch);
  row.name = "子目录/a.iso";
  row.algorithm = Algorithm::Sha256;
  row.size = 3 << 20;
  row.expected = "aa";
  row.computed = "bb";
  const std::vector<std::string> cells = ListCells(row);
  ASSERT_EQ(cells.size(), ListColumns().size());
  ASSERT_EQ(cells.size(), kListColumnCount);
  EXPECT_EQ(cells, (std::vector<std::string>{"子目录/a.iso", "3.0 MiB", "SHA-256", "不一致", "aa", "bb"}));
  EXPECT_EQ(ListColumns()[0].header, "名称");
  EXPECT_EQ(ListCells(RowOf(Status::Missing))[1], "") << "no size before the file was looked at";
}

TEST(ListWords, SizesReadAsPeopleWriteThem) {
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "0 字节"}, {1023, "1023 字节"}, {1024, "1.0 KiB"}, {1536, "1.5 KiB"},
      {8ull << 20, "8.0 MiB"}, {5ull << 30, "5.0 GiB"}, {3ull << 40, "3.0 TiB"}};
  for (const auto& [bytes, said] : cases) EXPECT_EQ(SizeWords(bytes), said) << bytes;
}

Counts CountsOf(std::initializer_list<std::pair<Status, std::size_t>> statuses) {
  Counts counts;
  for (const auto& [status, n] : statuses) {
    counts.by_status[static_cast<std::size_t>(status)] = n;
    counts.entries += n;
  }
  return counts;
}

Progress At(Stage stage, bool cancelled = false) {
  Progress progress;
  progress.stage = stage;
  progress.cancelled = cancelled;
  return progress;
}

TEST(ListWords, TheSummaryStatesTheVerdictPlainly) {
  struct Case {
    const char* what;
    Counts counts;
    Progress progress;
    const char* said;
    bool failure;
  };
  const Case cases[] = {
      {"all match", CountsOf({{Status::Match, 12}}), At(Stage::Finished), "12 个文件全部一致", false},
      {"one differs, one missing", CountsOf({{Status::Match, 10}, {Status::Mismatch, 1}, {Status::Missing, 1}}),
       At(Stage::Finished), "12 个文件中 1 个不一致，1 个缺失", true},
      {"every kind", CountsOf({{Status::Match, 1}, {Status::Mismatch, 1}, {Status::Missing, 1}, {Status::Unreadable, 2},
                               {Status::Refused, 1}, {Status::Malformed, 3}}),
       At(Stage::Finished), "9 个文件中 1 个不一致，1 个缺失，2 个无法读取，1 个未打开，3 行格式有误", true},
      {"the list's own row is no file", CountsOf({{Status::Match, 2}, {Status::ListItself, 1}}), At(Stage::Finished),
       "2 个文件全部一致", false},
      {"a mirror's list beside one file", CountsOf({{Status::Match, 1}, {Status::Missing, 9}}), At(Stage::Finished),
       "此文件夹中的 1 个文件一致；清单中另有 9 个文件不在此文件夹中", false},
      {"a mirror's list, the file there differs", CountsOf({{Status::Mismatch, 1}, {Status::Missing, 9}}),
       At(Stage::Finished), "此文件夹中的 1 个文件中 1 个不一致；清单中另有 9 个文件不在此文件夹中", true},
      {"a mirror's list with an odd line", CountsOf({{Status::Match, 2}, {Status::Missing, 9}, {Status::Malformed, 1}}),
       At(Stage::Finished), "此文件夹中的 2 个文件一致；清单中另有 9 个文件不在此文件夹中；1 行格式有误", true},
      {"half missing is no mirror", CountsOf({{Status::Match, 2}, {Status::Missing, 2}}), At(Stage::Finished),
       "4 个文件中 2 个缺失", true},
      {"all missing is no mirror", CountsOf({{Status::Missing, 3}}), At(Stage::Finished), "3 个文件中 3 个缺失", true},
      {"stopped", CountsOf({{Status::Match, 3}, {Status::Cancelled, 9}}), At(Stage::Finished, true),
       "已停止：已检查 3 个文件，共 12 个", false},
      {"stopped after a mismatch", CountsOf({{Status::Mismatch, 1}, {Status::Cancelled, 2}}), At(Stage::Finished, true),
       "已停止：已检查 1 个文件，共 3 个；1 个不一致", true},
      {"running", CountsOf({{Status::Match, 1}, {Status::Pending, 4}}), At(Stage::Checking),
       "正在检查：已检查 1 个文件，共 5 个", false},
      {"reading the list", Counts{}, At(Stage::Reading), "正在读取清单…", false},
      {"an empty list", Counts{}, At(Stage::Finished), "清单中没有要检查的文件", false},
  };
  for (const Case& c : cases) {
    const SummaryWords words = ListSummary(c.counts, c.progress);
    EXPECT_EQ(words.text, c.said) << c.what;
    EXPECT_EQ(words.failure, c.failure) << c.what;
  }
  const SummaryWords unreadable = ListUnreadable(FileError::NoPermission);
  EXPECT_EQ(unreadable.text, "无法读取清单：没有读取权限");
  EXPECT_TRUE(unreadable.failure);
}

TEST(ListWords, TheProgressLineGivesAmountsSpeedAndTimeLeft) {
  Progress running = At(Stage::Checking);
  running.bytes_done = 10 << 20;
  running.bytes_total = 30 << 20;
  running.files_done = 1;
  running.files_total = 3;
  EXPECT_EQ(ListProgress(running, 2s), "已读取 10.0 MiB / 30.0 MiB · 文件 1 / 3 · 5.0 MiB/s · 约剩 4 秒");
  EXPECT_EQ(ListProgress(running, 100ms), "已读取 10.0 MiB / 30.0 MiB · 文件 1 / 3")
      << "no speed from a moment's reading";
  running.bytes_done = 1 << 20;
  EXPECT_EQ(ListProgress(running, 10s), "已读取 1.0 MiB / 30.0 MiB · 文件 1 / 3 · 102.4 KiB/s · 约剩 4 分 50 秒");
  Progress finished = At(Stage::Finished);
  finished.bytes_done = 30 << 20;
  finished.files_done = 3;
  EXPECT_EQ(ListProgress(finished, 3500ms), "已读取 30.0 MiB，3 个文件，用时 3 秒");
  EXPECT_EQ(ListProgress(At(Stage::Reading), 0ms), "正在读取清单…");
}

TEST(ListWords, TheOrderButtonSaysWhatAPressGives) {
  EXPECT_EQ(OrderCaption(false), "问题优先(&P)");
  EXPECT_EQ(OrderCaption(true), "按清单顺序(&O)");
  EXPECT_NE(StopCaption().find("(&"), std::string::npos);
  EXPECT_NE(CopyCaption().find("(&"), std::string::npos);
}

}  // namespace
}  // namespace corvane::words
