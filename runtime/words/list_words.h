#pragma once
// The list window's words, built from what a run of a checksum list says
// (runtime/verify/status.h): the columns' headers, each row's cells, the
// summary with its plain verdict, the progress line and the buttons'
// captions. UTF-8.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/files/write_file.h"
#include "runtime/verify/status.h"

namespace corvane::words {

// The columns, left to right, and how many average characters wide each starts.
struct ListColumnWords {
  std::string header;
  int characters;
};
std::vector<ListColumnWords> ListColumns();
inline constexpr std::size_t kListColumnCount = 6;  // 名称, 大小, 算法, 状态, 期望的摘要, 计算的摘要
// What a screen reader calls the rows' view.
std::string ListRowsName();

// A row's cells, by the columns above.
std::vector<std::string> ListCells(const verify::Row& row);
// The status cell: "一致", "无法读取（没有读取权限）", "格式有误（第 3 行）" ...,
// with where the file lies when the list leads out of its folder.
std::string StatusWords(const verify::Row& row);
// "1.5 MiB", "512 字节".
std::string SizeWords(std::uint64_t bytes);

struct SummaryWords {
  std::string text;
  bool failure = false;  // something does not match or cannot be read
};
// The summary under the rows: while the run goes on, what it found so far;
// once it is over, the verdict ("12 个文件全部一致", "12 个文件中 1 个不一致，
// 1 个缺失"; for a mirror's list beside the few files downloaded, of the
// files present); a stopped run says how many were checked.
SummaryWords ListSummary(const verify::Counts& counts, const verify::Progress& progress);
// The list itself could not be read.
SummaryWords ListUnreadable(FileError error);

// "已读取 12 MiB / 96 MiB · 文件 3 / 12 · 45 MiB/s · 约剩 2 秒"; once over,
// "已读取 96 MiB，12 个文件，用时 2 秒".
std::string ListProgress(const verify::Progress& progress, std::chrono::milliseconds elapsed);

// The buttons' captions, with their access keys; ProblemsFirst's says the
// order a press gives.
std::string StopCaption();
std::string OrderCaption(bool problems_first_now);
std::string CopyCaption();

// ---- Files given to be digested (several files, a folder), in the same window.

// The columns: 名称, 大小, 状态, 摘要.
std::vector<ListColumnWords> FileColumns();
inline constexpr std::size_t kFileColumnCount = 4;
std::string FileRowsName();
std::vector<std::string> FileCells(const verify::Row& row);
// The window's title: a folder's name; two files' names; the first of many and how many.
std::string GivenTitle(const std::vector<std::string>& names, bool one_folder);
// While the run goes on, what it did so far; once it is over, how many
// files have their digest and what went wrong; for two files, whether they
// are the same, and where they part.
SummaryWords FilesSummary(const verify::Counts& counts, const verify::Progress& progress,
                          const std::optional<verify::Comparison>& comparison, Algorithm algorithm);
std::string FilesProgress(const verify::Progress& progress, std::chrono::milliseconds elapsed);
std::string ChoiceLabel();
std::string SaveCaption();
// The save dialog's title and its one type.
std::string SaveTitle();
std::string SaveFilter();
// Said once the list is written (how many files, and those left out, which
// have no digest), or why it could not be.
SummaryWords Saved(const std::string& name, std::size_t files, std::size_t left_out);
SummaryWords NotSaved(WriteError error);

}  // namespace corvane::words
