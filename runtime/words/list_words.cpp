/*
 * Gives the words of the list window and the files window: column headings, each row's cells, the
 * summary line and whether it reports a failure, the progress line, and captions. ListCells and
 * FileCells both take a row's status from StatusWords. Both summaries count statuses through
 * verify::Counts and turn the problems into words with Problems, each kind once, in a fixed order.
 * ListSummary tells a mirror's partial download from a full check. FilesSummary gives way to
 * Compared when two files were compared, and FilesProgress uses ListProgress once the files are
 * found.
 */
#include "runtime/words/list_words.h"

#include <cstdio>
#include <string_view>

#include "runtime/text/path_text.h"
#include "runtime/verify/given_set.h"
#include "runtime/words/messages.h"

namespace corvane::words {

namespace {

using verify::Status;

// A file error's reason alone: the part after "无法读取文件：".
std::string ReasonOf(FileError error) {
  // Cuts at the first full-width colon, whose three UTF-8 bytes colon.size() skips. A message
  // without one is returned whole.
  const std::string_view said = messages::ForFileError(error);
  const std::string_view colon = "：";
  const std::size_t at = said.find(colon);
  return std::string(at == std::string_view::npos ? said : said.substr(at + colon.size()));
}

const char* FaultWords(LineFault fault) {
  switch (fault) {
    case LineFault::NoFormat: return "无法识别的格式";
    case LineFault::NoName: return "没有文件名";
    case LineFault::OtherAlgorithm: return "不支持的算法";
    case LineFault::WrongLength: return "摘要的位数不对";
    case LineFault::NotOfItsTag: return "摘要与所标的算法不符";
    case LineFault::Truncated: return "这一行不完整";
  }
  // NoFormat's words, for a value outside the switch.
  return "无法识别的格式";
}

const char* RefusalWords(Refusal refusal) {
  switch (refusal) {
    case Refusal::Empty: return "没有文件名";
    case Refusal::BadName: return "文件名含有空字符";
    case Refusal::NetworkPath: return "这是网络路径";
    case Refusal::DevicePath: return "这是设备路径";
    case Refusal::DeviceName: return "这是设备名";
    case Refusal::DriveRelative: return "路径依赖驱动器的当前文件夹";
    case Refusal::AlternateStream: return "这是备用数据流";
  }
  // Words for a refusal outside the switch.
  return "不是文件的路径";
}

// LinkOut and LinkedFolder have words of their own. Every other kind, None and Unlisted among
// them, takes the not-regular words.
std::string SkipWords(WalkedFile::Skip skip) {
  switch (skip) {
    case WalkedFile::Skip::LinkOut: return "已跳过（链接指向文件夹之外）";
    case WalkedFile::Skip::LinkedFolder: return "已跳过（链接指向文件夹内的另一文件夹，其中的文件已列出）";
    case WalkedFile::Skip::None:
    case WalkedFile::Skip::Unlisted:
    case WalkedFile::Skip::NotRegular: break;
  }
  return "已跳过（不是普通文件：设备、管道或套接字）";
}

std::string Count(std::size_t n) { return std::to_string(n); }

// Under a minute, it counts seconds; under an hour, minutes and seconds; otherwise hours and
// minutes, with the seconds dropped. Example: 3725 s gives 1 小时 2 分, as 3725 / 3600 = 1 and 3725 %
// 3600 = 125, then 125 / 60 = 2.
std::string Duration(std::chrono::seconds time) {
  const long long s = time.count();
  if (s < 60) return Count(static_cast<std::size_t>(s)) + " 秒";
  if (s < 3600) return Count(static_cast<std::size_t>(s / 60)) + " 分 " + Count(static_cast<std::size_t>(s % 60)) + " 秒";
  return Count(static_cast<std::size_t>(s / 3600)) + " 小时 " + Count(static_cast<std::size_t>(s % 3600 / 60)) + " 分";
}

// Which problems a part of the summary counts.
enum class Among { Files, FilesThere, Lines };

// What went wrong among the entries, each kind once: "1 个不一致，1 个缺失".
std::string Problems(const verify::Counts& counts, Among among) {
  // of_a_file_there marks the kinds a file present on disk can have. Files takes every kind but
  // malformed lines, and FilesThere takes mismatches and unreadables. Lines takes the rest that
  // are not missing: refusals and malformed lines.
  struct Kind {
    Status status;
    const char* words;
    bool of_a_file_there;
  };
  // The order here is the order of the words. A kind whose count is zero is left out, so 1
  // mismatch and 1 missing give 1 个不一致，1 个缺失.
  static constexpr Kind kKinds[] = {{Status::Mismatch, " 个不一致", true},
                                    {Status::Missing, " 个缺失", false},
                                    {Status::Unreadable, " 个无法读取", true},
                                    {Status::Refused, " 个未打开", false},
                                    {Status::Malformed, " 行格式有误", false}};
  std::string said;
  for (const Kind& kind : kKinds) {
    if (counts.of(kind.status) == 0) continue;
    if (among == Among::Files && kind.status == Status::Malformed) continue;
    if (among == Among::FilesThere && !kind.of_a_file_there) continue;
    if (among == Among::Lines && (kind.of_a_file_there || kind.status == Status::Missing)) continue;
    if (!said.empty()) said += "，";
    said += Count(counts.of(kind.status)) + kind.words;
  }
  return said;
}

// Missing files count as a failure only when missing_fails is set; a mirror passes false.
bool Failed(const verify::Counts& counts, bool missing_fails) {
  return counts.of(Status::Mismatch) || counts.of(Status::Unreadable) || counts.of(Status::Refused) ||
         counts.of(Status::Malformed) || (missing_fails && counts.of(Status::Missing));
}

// A mirror's list beside the few files downloaded: most entries absent, some there.
bool Mirror(const verify::Counts& counts, std::size_t entries) {
  // present counts what was found on disk. The list is taken for a mirror's when something is
  // there and more than half the entries are missing. Example: of 10 entries, 2 matched and 6
  // missing, since 2 > 0 and 12 > 10.
  const std::size_t present = counts.of(Status::Match) + counts.of(Status::Mismatch) + counts.of(Status::Unreadable);
  return present > 0 && counts.of(Status::Missing) * 2 > entries;
}

}  // namespace

std::vector<ListColumnWords> ListColumns() {
  // The status's words run to a dozen characters of twice the average width.
  return {{"名称", 28}, {"大小", 10}, {"算法", 8}, {"状态", 26}, {"期望的摘要", 32}, {"计算的摘要", 32}};
}

std::string ListRowsName() { return "清单中的文件"; }

// Below 1024, it gives exact bytes. Above, it divides by 1024 until the value is under 1024 or the
// unit is TiB, and shows one decimal. Example: 1536 gives 1.5 KiB; 3,221,225,472 becomes 3,145,728
// KiB, then 3072 MiB, then 3.0 GiB.
std::string SizeWords(std::uint64_t bytes) {
  if (bytes < 1024) return Count(static_cast<std::size_t>(bytes)) + " 字节";
  static constexpr const char* kUnits[] = {"KiB", "MiB", "GiB", "TiB"};
  double value = static_cast<double>(bytes) / 1024;
  std::size_t unit = 0;
  while (value >= 1024 && unit + 1 < std::size(kUnits)) value /= 1024, ++unit;
  // 32 bytes hold any result: a 64-bit count is at most about 16.8 million TiB.
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
  return text;
}

std::string StatusWords(const verify::Row& row) {
  std::string said;
  switch (row.status) {
    case Status::Pending: said = "等待检查"; break;
    case Status::Match: said = "一致"; break;
    case Status::Mismatch: said = "不一致"; break;
    case Status::Missing: said = "缺失"; break;
    case Status::Unreadable:
      said = "无法读取（" + ReasonOf(row.file_error.value_or(FileError::ReadError)) + "）";
      break;
    case Status::Malformed:
      said = "格式有误（第 " + Count(row.line) + " 行，" + FaultWords(row.fault.value_or(LineFault::NoFormat)) + "）";
      break;
    case Status::Refused:
      said = std::string("未打开（") + RefusalWords(row.refusal.value_or(Refusal::BadName)) + "）";
      break;
    case Status::ListItself: said = "清单不能包含自身的摘要"; break;
    case Status::Cancelled: said = "未检查（已停止）"; break;
    case Status::Computed: said = "已计算"; break;
    case Status::Skipped: said = SkipWords(row.skip.value_or(WalkedFile::Skip::NotRegular)); break;
  }
  if (row.outside) said += "；在清单所在的文件夹之外";
  if (row.through_link) said += "；经链接通往清单所在的文件夹之外";
  return said;
}

// The cells follow ListColumns' order; a missing size or algorithm leaves its cell empty.
std::vector<std::string> ListCells(const verify::Row& row) {
  return {row.name,
          row.size ? SizeWords(*row.size) : std::string(),
          row.algorithm ? std::string(NameOf(*row.algorithm)) : std::string(),
          StatusWords(row),
          row.expected,
          row.computed};
}

// The cases are tried in order: reading; checking or stopped; a list with nothing to check; a
// mirror; and a finished full check.
SummaryWords ListSummary(const verify::Counts& counts, const verify::Progress& progress) {
  // The list's own row is no file to check, and a line that gives no entry
  // is a line, not a file: those are counted apart.
  const std::size_t malformed = counts.of(Status::Malformed);
  // Example: 12 entries, with the list's own row and 1 malformed line, give 10 files.
  const std::size_t entries = counts.entries - counts.of(Status::ListItself) - malformed;
  const std::string lines = malformed ? Count(malformed) + " 行格式有误" : std::string();
  // Pending and cancelled rows are those not yet checked, so entries - open is the count done.
  const std::size_t open = counts.of(Status::Pending) + counts.of(Status::Cancelled);
  if (progress.stage == verify::Stage::Reading) return {"正在读取清单…", false};
  if (progress.stage == verify::Stage::Checking || progress.cancelled) {
    std::string problems = Problems(counts, Among::Files);
    if (!lines.empty()) problems += (problems.empty() ? "" : "，") + lines;
    std::string text = progress.cancelled ? "已停止：" : "正在检查：";
    text += "已检查 " + Count(entries - open) + " 个文件，共 " + Count(entries) + " 个";
    if (!problems.empty()) text += "；" + problems;
    // While checking or stopped, a missing file already counts as a failure.
    return {text, Failed(counts, true)};
  }
  // With no file to check, malformed lines alone make the summary a failure.
  if (entries == 0) return lines.empty() ? SummaryWords{"清单中没有要检查的文件", false}
                                         : SummaryWords{"清单中没有可检查的文件；" + lines, true};
  if (Mirror(counts, entries)) {
    const std::size_t present = counts.of(Status::Match) + counts.of(Status::Mismatch) + counts.of(Status::Unreadable);
    const std::string problems = Problems(counts, Among::FilesThere);
    std::string text = "此文件夹中的 " + Count(present) + " 个文件";
    // Example: with 2 files present, one of them mismatched, this gives 此文件夹中的 2 个文件中 1 个不一致.
    text += problems.empty() ? "一致" : "中 " + problems;
    text += "；清单中另有 " + Count(counts.of(Status::Missing)) + " 个文件不在此文件夹中";
    // Only refusals and malformed lines are left to report here.
    if (const std::string lines = Problems(counts, Among::Lines); !lines.empty()) text += "；" + lines;
    return {text, Failed(counts, false)};
  }
  const std::string problems = Problems(counts, Among::Files);
  std::string text = problems.empty() ? Count(entries) + " 个文件全部一致" : Count(entries) + " 个文件中 " + problems;
  if (!lines.empty()) text += "；" + lines;
  return {text, Failed(counts, true)};
}

SummaryWords ListUnreadable(FileError error) { return {"无法读取清单：" + ReasonOf(error), true}; }

// When finished, it gives what was read and the time. Otherwise it gives bytes and files done out
// of their totals. Once half a second has passed with bytes read, it adds the speed and an
// estimate of the time left.
std::string ListProgress(const verify::Progress& progress, std::chrono::milliseconds elapsed) {
  if (progress.stage == verify::Stage::Reading) return "正在读取清单…";
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed);
  if (progress.stage == verify::Stage::Finished) {
    return "已读取 " + SizeWords(progress.bytes_done) + "，" + Count(progress.files_done) + " 个文件，用时 " +
           Duration(seconds);
  }
  std::string text = "已读取 " + SizeWords(progress.bytes_done) + " / " + SizeWords(progress.bytes_total) +
                     " · 文件 " + Count(progress.files_done) + " / " + Count(progress.files_total);
  // A speed needs a moment of reading to mean anything.
  if (elapsed >= std::chrono::milliseconds(500) && progress.bytes_done > 0) {
    // Example: 10 MiB read in 2000 ms gives 5.0 MiB/s. With 30 MiB in all, the 20 MiB left takes
    // about 4 秒.
    const double per_second = static_cast<double>(progress.bytes_done) * 1000.0 / static_cast<double>(elapsed.count());
    text += " · " + SizeWords(static_cast<std::uint64_t>(per_second)) + "/s";
    // The estimate is given only when the total is not below what was read, so the difference is
    // never negative.
    if (progress.bytes_total >= progress.bytes_done) {
      const auto left = static_cast<long long>(static_cast<double>(progress.bytes_total - progress.bytes_done) / per_second);
      text += " · 约剩 " + Duration(std::chrono::seconds(left));
    }
  }
  return text;
}

// The letter after & is the access key, written in brackets after the words.
std::string StopCaption() { return "停止(&S)"; }
std::string OrderCaption(bool problems_first_now) { return problems_first_now ? "按清单顺序(&O)" : "问题优先(&P)"; }
std::string CopyCaption() { return "复制(&C)"; }

}  // namespace corvane::words

namespace corvane::words {

namespace {

std::string Name(Algorithm algorithm) { return std::string(NameOf(algorithm)); }

// Two files given: the same, or where they part ("从第 1025 个字节起不同",
// the bytes counted from 1 as a user counts them).
SummaryWords Compared(const verify::Comparison& comparison, Algorithm algorithm) {
  // Identical takes precedence over any position. Without first_difference, the files are told
  // apart only by their digests.
  if (comparison.identical) return {std::string("两个文件相同：") + Name(algorithm) + " 与大小都相同", false};
  if (comparison.first_difference)
    return {"两个文件不同：从第 " + std::to_string(*comparison.first_difference + 1) + " 个字节起不同", true};
  return {std::string("两个文件不同：") + Name(algorithm) + " 不同", true};
}

}  // namespace

std::vector<ListColumnWords> FileColumns() {
  // The digest's column starts as wide as an MD5; a longer one is cut until widened.
  return {{"名称", 30}, {"大小", 10}, {"状态", 24}, {"摘要", 32}};
}

std::string FileRowsName() { return "文件"; }

std::vector<std::string> FileCells(const verify::Row& row) {
  // A name is the system's bytes: one made on Chinese Windows reads as GBK.
  return {PathUtf8(verify::GivenPath(row.name)), row.size ? SizeWords(*row.size) : std::string(), StatusWords(row), row.computed};
}

// A single folder is titled by its own name, and two names are joined with 与. More take the first
// and the count: a, b and c give a 等 3 项.
std::string GivenTitle(const std::vector<std::string>& names, bool one_folder) {
  if (names.empty()) return "文件";
  if (one_folder) return names.front();
  if (names.size() == 2) return names[0] + " 与 " + names[1];
  return names.front() + " 等 " + Count(names.size()) + " 项";
}

// Skipped items are not files; they are counted apart and added last. Only unreadable or missing
// files make the summary a failure.
SummaryWords FilesSummary(const verify::Counts& counts, const verify::Progress& progress,
                          const std::optional<verify::Comparison>& comparison, Algorithm algorithm) {
  if (progress.stage == verify::Stage::Reading) return {"正在查找文件…", false};
  const std::size_t skipped = counts.of(Status::Skipped);
  const std::size_t files = counts.entries - skipped;
  const std::size_t open = counts.of(Status::Pending) + counts.of(Status::Cancelled);
  const std::string problems = Problems(counts, Among::Files);
  const std::string skips = skipped ? "另有 " + Count(skipped) + " 项已跳过" : std::string();
  auto with = [](std::string text, const std::string& more) { return more.empty() ? text : text + "；" + more; };
  const bool failed = counts.of(Status::Unreadable) || counts.of(Status::Missing);
  if (progress.stage == verify::Stage::Checking || progress.cancelled) {
    std::string text = progress.cancelled ? "已停止：" : "正在计算：";
    // Pending and cancelled rows are not yet computed, so files - open is the count done.
    text += "已计算 " + Count(files - open) + " 个文件，共 " + Count(files) + " 个";
    return {with(with(text, problems), skips), failed};
  }
  // Once work is over, a comparison of two files replaces the count.
  if (comparison) return Compared(*comparison, algorithm);
  if (files == 0) return {with("没有可计算的文件", skips), false};
  std::string text = problems.empty() ? Count(files) + " 个文件的 " + Name(algorithm) + " 已全部算出"
                                      : Count(files) + " 个文件中 " + problems;
  return {with(text, skips), failed};
}

// Differs from ListProgress only in its reading stage's words.
std::string FilesProgress(const verify::Progress& progress, std::chrono::milliseconds elapsed) {
  if (progress.stage == verify::Stage::Reading) return "正在查找文件…";
  return ListProgress(progress, elapsed);
}

std::string ChoiceLabel() { return "算法(&A)："; }
std::string SaveCaption() { return "另存为校验清单(&L)…"; }
std::string SaveTitle() { return "另存为校验清单"; }
std::string SaveFilter() { return "校验清单 (*)"; }

// Files left out for lack of a digest mark the result as a failure.
SummaryWords Saved(const std::string& name, std::size_t files, std::size_t left_out) {
  std::string text = "已保存校验清单 " + name + "（" + Count(files) + " 个文件）";
  if (left_out) text += "；" + Count(left_out) + " 个文件没有摘要，未写入";
  return {text, left_out > 0};
}

// Failed, and any value outside the switch, keep the general words.
SummaryWords NotSaved(WriteError error) {
  const char* why = "写入出错";
  switch (error) {
    case WriteError::NoPermission: why = "没有写入权限"; break;
    case WriteError::NoFolder: why = "文件夹不存在"; break;
    case WriteError::IsFolder: why = "这是一个文件夹"; break;
    case WriteError::NoSpace: why = "磁盘空间不足"; break;
    case WriteError::Failed: break;
  }
  return {std::string("无法保存校验清单：") + why, true};
}

}  // namespace corvane::words
