// The list window: a checksum list digested in the main window, however it
// came (chosen and calculated, dropped, given at start), opens a window of
// its own that checks every file it lists, one row each, with a summary
// said to a screen reader once the run is over; Stop and Esc stop it at
// once, closing it stops it; the problems come first on request; rows are
// copied. The main window shows the list's own MD5 as before.

#include <filesystem>
#include <thread>

#include "runtime/hash/hasher.h"
#include "tests/scenarios/steps.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

std::string Md5Of(std::string_view bytes) { return HexDigest(Algorithm::Md5, bytes); }
std::u16string U(std::string_view utf8) { return unicode::Utf8ToUtf16(utf8); }

// Each copied row ends as the system's lines do.
#ifdef _WIN32
const std::u16string kEol = u"\r\n";
#else
const std::u16string kEol = u"\n";
#endif

// The files beside the list: one of each outcome. "locked.txt" cannot be
// read, as for a user without the permission (a scripted refusal: the
// tests may run as root, who reads every file).
void UseLockedFile(WindowDriver& w, std::shared_ptr<std::atomic<int>> slow_reads = nullptr,
                   std::chrono::milliseconds per_read = std::chrono::milliseconds(40)) {
  w.core().SetFileOpener([slow_reads, per_read](const fs::path& path) -> OpenedFile {
    if (path.filename() == "locked.txt") return FileError::NoPermission;
    if (slow_reads && path.filename() == "slow.bin")
      return std::make_unique<SlowFile>(kSlowSize, per_read, *slow_reads);
    return OpenFileSource(path);
  });
}

// The list of every outcome, in this order, and its rows' statuses.
std::string WriteEveryOutcome(WindowDriver& w) {
  w.WriteFile(u"good.txt", "good");
  w.WriteFile(u"bad.txt", "bad!");
  w.WriteFile(u"locked.txt", "good");
  fs::create_directory(fs::path(w.ScratchFolder()) / "folder");
  return Md5Of("good") + "  good.txt\n" + Md5Of("good") + "  bad.txt\n" + Md5Of("good") + "  missing.txt\n" +
         Md5Of("good") + "  locked.txt\n" + Md5Of("good") + "  folder\n" + "this line lists nothing\n" +
         Md5Of("good") + "  MD5SUMS\n";
}
const char* const kEveryStatus[] = {"一致",     "不一致", "缺失", "无法读取（没有读取权限）", "无法读取（这是一个文件夹）",
                                    "格式有误（第 6 行，无法识别的格式）", "清单不能包含自身的摘要"};
const char kEveryVerdict[] = "5 个文件中 1 个不一致，1 个缺失，2 个无法读取；1 行格式有误";

std::u16string WriteList(WindowDriver& w, const std::string& content, std::u16string_view name = u"MD5SUMS") {
  return w.WriteFile(name, content);
}

void ExpectEveryOutcome(WindowDriver& w, const std::string& list_content) {
  EXPECT_EQ(w.Text("编辑框2"), Md5Hex(list_content)) << "the main window shows the list's own MD5";
  ListDriver& list = UntilOver(w);
  EXPECT_EQ(list.Title(), u"MD5SUMS");
  EXPECT_EQ(list.Headers(), (std::vector<std::u16string>{u"名称", u"大小", u"算法", u"状态", U("期望的摘要"),
                                                         U("计算的摘要")}));
  ASSERT_EQ(list.RowCount(), std::size(kEveryStatus));
  for (std::size_t i = 0; i < std::size(kEveryStatus); ++i) EXPECT_EQ(list.Row(i)[3], U(kEveryStatus[i])) << i;
  EXPECT_EQ(list.Row(1), (std::vector<std::u16string>{u"bad.txt", U("4 字节"), u"MD5", U("不一致"),
                                                      Wide(Md5Of("good")), Wide(Md5Of("bad!"))}));
  EXPECT_EQ(list.Summary(), U(kEveryVerdict));
  EXPECT_TRUE(list.SummaryInFailureColour());
  const std::vector<std::u16string> announced = list.Announced();
  EXPECT_EQ(std::count(announced.begin(), announced.end(), U(kEveryVerdict)), 1) << "the verdict said once";
  EXPECT_TRUE(Mentions(list.Progress(), "已读取")) << "the amount read";
  EXPECT_FALSE(list.ButtonEnabled(ListButton::Stop));
  EXPECT_TRUE(list.ButtonEnabled(ListButton::Copy));
}

void ChosenAndCalculated(WindowDriver& w) {
  UseLockedFile(w);
  const std::string content = WriteEveryOutcome(w);
  ChooseFile(w, WriteList(w, content));
  Calculate(w);
  ExpectEveryOutcome(w, content);
  // A screen reader names the rows' view and reads a row whole.
  ListDriver& list = *w.List();
  EXPECT_FALSE(list.RowsName().empty());
  const std::u16string said = list.RowSaid(1);
  EXPECT_TRUE(Mentions(said, "bad.txt") && Mentions(said, "不一致")) << unicode::Utf16ToUtf8(said);
}

void Dropped(WindowDriver& w) {
  UseLockedFile(w);
  const std::string content = WriteEveryOutcome(w);
  w.Drop({WriteList(w, content)});
  ExpectEveryOutcome(w, content);
}

std::string given_content;
void GiveEveryOutcomeAtStart(WindowDriver& w) {
  UseLockedFile(w);
  given_content = WriteEveryOutcome(w);
  w.core().SetStartFiles({fs::path(WriteList(w, given_content))});
}
void GivenAtStart(WindowDriver& w) { ExpectEveryOutcome(w, given_content); }

// A list by its content alone, whatever its name; and a file that is none.
void ByContentOrNone(WindowDriver& w) {
  w.WriteFile(u"a.txt", "a");
  const std::u16string notes = w.WriteFile(u"notes.txt", "Some notes, and no digest at all.\n");
  ChooseFile(w, notes);
  Calculate(w);
  EXPECT_EQ(w.List(), nullptr) << "a file that is no list opens no list window";
  ChooseFile(w, w.WriteFile(u"files.txt", Md5Of("a") + "  a.txt\n"));
  Calculate(w);
  ListDriver& list = UntilOver(w);
  EXPECT_EQ(list.Title(), u"files.txt");
  EXPECT_EQ(list.Summary(), U("1 个文件全部一致"));
  EXPECT_FALSE(list.SummaryInFailureColour());
}

// Stop (by its button or by Esc) stops the run within a read of the slow
// file, and the summary says how many were checked.
template <bool kByEsc>
void StopsAtOnce(WindowDriver& w) {
  auto reads = std::make_shared<std::atomic<int>>(0);
  UseLockedFile(w, reads);
  w.WriteFile(u"a.txt", "a");
  w.WriteFile(u"slow.bin", "read through the scripted opener");
  ChooseFile(w, WriteList(w, Md5Of("a") + "  a.txt\n" + Md5Of("x") + "  slow.bin\n"));
  Calculate(w);
  ListDriver* list = w.List();
  ASSERT_NE(list, nullptr);
  for (int i = 0; i < 500 && *reads < 2; ++i) {
    w.RunPendingEvents();
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_GE(*reads, 2) << "the slow file is being read";
  EXPECT_TRUE(list->ButtonEnabled(ListButton::Stop));
  const auto pressed = std::chrono::steady_clock::now();
  if (kByEsc) {
    list->PressKey(Key::Escape);
  } else {
    list->Press(ListButton::Stop);
  }
  w.RunPendingEvents();
  EXPECT_LT(std::chrono::steady_clock::now() - pressed, std::chrono::seconds(1));
  EXPECT_LT(*reads, 20) << "the 24 MiB file was not read to its end";
  EXPECT_FALSE(list->ButtonEnabled(ListButton::Stop));
  EXPECT_EQ(list->Summary(), U("已停止：已检查 1 个文件，共 2 个"));
  EXPECT_EQ(list->Row(1)[3], U("未检查（已停止）"));
  const std::vector<std::u16string> announced = list->Announced();
  EXPECT_EQ(std::count(announced.begin(), announced.end(), list->Summary()), 1);
  EXPECT_TRUE(w.WindowOpen());
  // Once stopped, Esc closes the list window; the main window stays.
  list->PressKey(Key::Escape);
  w.RunPendingEvents();
  EXPECT_EQ(w.List(), nullptr);
  EXPECT_TRUE(w.WindowOpen());
}

// The file takes ten seconds to read; closing returns well before. (Under
// Wine without a window manager, destroying a titled window alone takes
// two seconds.)
void ClosingStopsTheRun(WindowDriver& w) {
  auto reads = std::make_shared<std::atomic<int>>(0);
  UseLockedFile(w, reads, std::chrono::milliseconds(400));
  w.WriteFile(u"slow.bin", "read through the scripted opener");
  ChooseFile(w, WriteList(w, Md5Of("x") + "  slow.bin\n"));
  Calculate(w);
  ASSERT_NE(w.List(), nullptr);
  for (int i = 0; i < 500 && *reads < 2; ++i) {
    w.RunPendingEvents();
    std::this_thread::sleep_for(10ms);
  }
  const auto closed = std::chrono::steady_clock::now();
  w.List()->CloseFromFrame();
  w.RunPendingEvents();
  EXPECT_LT(std::chrono::steady_clock::now() - closed, std::chrono::seconds(5)) << "the window did not wait for the run";
  EXPECT_EQ(w.List(), nullptr) << "the list window is gone";
  const int after = *reads;
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(*reads, after) << "nothing is read once the window is closed";
  EXPECT_TRUE(w.WindowOpen()) << "the main window stays";
  EXPECT_EQ(w.Text("编辑框2"), Md5Hex(Md5Of("x") + "  slow.bin\n"));
}

void ProblemsFirstAndCopy(WindowDriver& w) {
  UseLockedFile(w);
  ChooseFile(w, WriteList(w, WriteEveryOutcome(w)));
  Calculate(w);
  ListDriver& list = UntilOver(w);
  EXPECT_EQ(list.ButtonCaption(ListButton::ProblemsFirst), U("问题优先(&P)"));
  list.Press(ListButton::ProblemsFirst);
  EXPECT_EQ(list.ButtonCaption(ListButton::ProblemsFirst), U("按清单顺序(&O)")) << "a press gives the list's order";
  std::vector<std::u16string> names;
  for (std::size_t i = 0; i < list.RowCount(); ++i) names.push_back(list.Row(i)[0]);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"bad.txt", u"locked.txt", u"folder", u"missing.txt",
                                                U("this line lists nothing"), u"MD5SUMS", u"good.txt"}));
  list.CopyRows({0});
  EXPECT_EQ(list.Clipboard(), U("bad.txt\t4 字节\tMD5\t不一致\t" + Md5Of("good") + "\t" + Md5Of("bad!")) + kEol);
  list.Press(ListButton::ProblemsFirst);
  EXPECT_EQ(list.Row(0)[0], u"good.txt") << "back in the list's order";
  list.CopyRows({0, 2});
  EXPECT_EQ(list.Clipboard(), U("good.txt\t4 字节\tMD5\t一致\t" + Md5Of("good") + "\t" + Md5Of("good")) + kEol +
                                U("missing.txt\t\tMD5\t缺失\t" + Md5Of("good") + "\t") + kEol);
}

// A mirror's list beside the one file downloaded: the verdict speaks of it.
void AMirrorsList(WindowDriver& w) {
  w.WriteFile(u"a.iso", "a");
  std::string content = Md5Of("a") + "  a.iso\n";
  for (int i = 0; i < 9; ++i) content += Md5Of("z") + "  other-" + std::to_string(i) + ".iso\n";
  ChooseFile(w, WriteList(w, content, u"CHECKSUMS.md5"));
  Calculate(w);
  ListDriver& list = UntilOver(w);
  EXPECT_EQ(list.Summary(), U("此文件夹中的 1 个文件一致；清单中另有 9 个文件不在此文件夹中"));
  EXPECT_FALSE(list.SummaryInFailureColour());
  EXPECT_EQ(list.RowCount(), 10u) << "the absent files keep their rows";
  EXPECT_EQ(list.Row(9)[3], U("缺失"));
}

// The list again: a new run in the same window.
void AgainInItsWindow(WindowDriver& w) {
  const std::u16string a = w.WriteFile(u"a.txt", "a");
  ChooseFile(w, WriteList(w, Md5Of("a") + "  a.txt\n"));
  Calculate(w);
  ListDriver* first = &UntilOver(w);
  EXPECT_EQ(first->Summary(), U("1 个文件全部一致"));
  w.WriteFile(u"a.txt", "changed");
  Calculate(w);
  ListDriver& again = UntilOver(w);
  EXPECT_EQ(&again, first) << "the same window";
  EXPECT_EQ(again.Summary(), U("1 个文件中 1 个不一致"));
  EXPECT_TRUE(again.SummaryInFailureColour());
}

const Scenario kListScenarios[] = {
    {"ChosenAndCalculated", ChosenAndCalculated},
    {"Dropped", Dropped},
    {"GivenAtStart", GivenAtStart, GiveEveryOutcomeAtStart},
    {"ByContentOrNone", ByContentOrNone},
    {"StopStopsAtOnce", StopsAtOnce<false>},
    {"EscStopsAtOnce", StopsAtOnce<true>},
    {"ClosingStopsTheRun", ClosingStopsTheRun},
    {"ProblemsFirstAndCopy", ProblemsFirstAndCopy},
    {"AMirrorsList", AMirrorsList},
    {"AgainInItsWindow", AgainInItsWindow},
};

CORVANE_SCENARIOS(ListWindow, kListScenarios);

}  // namespace
}  // namespace corvane::testing
