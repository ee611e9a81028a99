#include "runtime/words/list_words.h"

#include <cstdio>
#include <string_view>

#include "runtime/words/messages.h"

namespace corvane::words {

namespace {

using verify::Status;

// A file error's reason alone: the part after "无法读取文件：".
std::string ReasonOf(FileError error) {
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
  return "不是文件的路径";
}

std::string Count(std::size_t n) { return std::to_string(n); }

std::string Duration(std::chrono::seconds time) {
  const long long s = time.count();
  if (s < 60) return Count(static_cast<std::size_t>(s)) + " 秒";
  if (s < 3600) return Count(static_cast<std::size_t>(s / 60)) + " 分 " + Count(static_cast<std::size_t>(s % 60)) + " 秒";
  return Count(static_cast<std::size_t>(s / 3600)) + " 小时 " + Count(static_cast<std::size_t>(s % 3600 / 60)) + " 分";
}

// Which problems a part of the summary counts.
enum class Among { All, FilesThere, Lines };

// What went wrong among the entries, each kind once: "1 个不一致，1 个缺失".
std::string Problems(const verify::Counts& counts, Among among = Among::All) {
  struct Kind {
    Status status;
    const char* words;
    bool of_a_file_there;
  };
  static constexpr Kind kKinds[] = {{Status::Mismatch, " 个不一致", true},
                                    {Status::Missing, " 个缺失", false},
                                    {Status::Unreadable, " 个无法读取", true},
                                    {Status::Refused, " 个未打开", false},
                                    {Status::Malformed, " 行格式有误", false}};
  std::string said;
  for (const Kind& kind : kKinds) {
    if (counts.of(kind.status) == 0) continue;
    if (among == Among::FilesThere && !kind.of_a_file_there) continue;
    if (among == Among::Lines && (kind.of_a_file_there || kind.status == Status::Missing)) continue;
    if (!said.empty()) said += "，";
    said += Count(counts.of(kind.status)) + kind.words;
  }
  return said;
}

bool Failed(const verify::Counts& counts, bool missing_fails) {
  return counts.of(Status::Mismatch) || counts.of(Status::Unreadable) || counts.of(Status::Refused) ||
         counts.of(Status::Malformed) || (missing_fails && counts.of(Status::Missing));
}

// A mirror's list beside the few files downloaded: most entries absent, some there.
bool Mirror(const verify::Counts& counts, std::size_t entries) {
  const std::size_t present = counts.of(Status::Match) + counts.of(Status::Mismatch) + counts.of(Status::Unreadable);
  return present > 0 && counts.of(Status::Missing) * 2 > entries;
}

}  // namespace

std::vector<ListColumnWords> ListColumns() {
  return {{"名称", 28}, {"大小", 9}, {"算法", 8}, {"状态", 16}, {"期望的摘要", 34}, {"计算的摘要", 34}};
}

std::string ListRowsName() { return "清单中的文件"; }

std::string SizeWords(std::uint64_t bytes) {
  if (bytes < 1024) return Count(static_cast<std::size_t>(bytes)) + " 字节";
  static constexpr const char* kUnits[] = {"KiB", "MiB", "GiB", "TiB"};
  double value = static_cast<double>(bytes) / 1024;
  std::size_t unit = 0;
  while (value >= 1024 && unit + 1 < std::size(kUnits)) value /= 1024, ++unit;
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
  }
  if (row.outside) said += "；在清单所在的文件夹之外";
  if (row.through_link) said += "；经链接通往清单所在的文件夹之外";
  return said;
}

std::vector<std::string> ListCells(const verify::Row& row) {
  return {row.name,
          row.size ? SizeWords(*row.size) : std::string(),
          row.algorithm ? std::string(NameOf(*row.algorithm)) : std::string(),
          StatusWords(row),
          row.expected,
          row.computed};
}

SummaryWords ListSummary(const verify::Counts& counts, const verify::Progress& progress) {
  // The list's own row is no file to check.
  const std::size_t entries = counts.entries - counts.of(Status::ListItself);
  const std::size_t open = counts.of(Status::Pending) + counts.of(Status::Cancelled);
  if (progress.stage == verify::Stage::Reading) return {"正在读取清单…", false};
  if (progress.stage == verify::Stage::Checking || progress.cancelled) {
    const std::string problems = Problems(counts);
    std::string text = progress.cancelled ? "已停止：" : "正在检查：";
    text += "已检查 " + Count(entries - open) + " 个文件，共 " + Count(entries) + " 个";
    if (!problems.empty()) text += "；" + problems;
    return {text, Failed(counts, true)};
  }
  if (entries == 0) return {"清单中没有要检查的文件", false};
  if (Mirror(counts, entries)) {
    const std::size_t present = counts.of(Status::Match) + counts.of(Status::Mismatch) + counts.of(Status::Unreadable);
    const std::string problems = Problems(counts, Among::FilesThere);
    std::string text = "此文件夹中的 " + Count(present) + " 个文件";
    text += problems.empty() ? "一致" : "中 " + problems;
    text += "；清单中另有 " + Count(counts.of(Status::Missing)) + " 个文件不在此文件夹中";
    if (const std::string lines = Problems(counts, Among::Lines); !lines.empty()) text += "；" + lines;
    return {text, Failed(counts, false)};
  }
  const std::string problems = Problems(counts);
  if (problems.empty()) return {Count(entries) + " 个文件全部一致", false};
  return {Count(entries) + " 个文件中 " + problems, true};
}

SummaryWords ListUnreadable(FileError error) { return {"无法读取清单：" + ReasonOf(error), true}; }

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
    const double per_second = static_cast<double>(progress.bytes_done) * 1000.0 / static_cast<double>(elapsed.count());
    text += " · " + SizeWords(static_cast<std::uint64_t>(per_second)) + "/s";
    if (progress.bytes_total >= progress.bytes_done) {
      const auto left = static_cast<long long>(static_cast<double>(progress.bytes_total - progress.bytes_done) / per_second);
      text += " · 约剩 " + Duration(std::chrono::seconds(left));
    }
  }
  return text;
}

std::string StopCaption() { return "停止(&S)"; }
std::string OrderCaption(bool problems_first_now) { return problems_first_now ? "按清单顺序(&O)" : "问题优先(&P)"; }
std::string CopyCaption() { return "复制(&C)"; }

}  // namespace corvane::words
