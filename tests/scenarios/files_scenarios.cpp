// Many files at once: several files dropped, or a folder, open a list
// window with each file's digest (MD5 unless another is chosen); what under
// the folder is no regular file, or leads out of it, is listed as skipped;
// two files are compared; the rows copy as the sum tools' lines and are
// saved, on request, as a checksum list that opens again with every row
// 一致. The main window is left as it was.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "runtime/hash/hasher.h"
#include "tests/scenarios/steps.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

std::u16string U(std::string_view utf8) { return unicode::Utf8ToUtf16(utf8); }
std::string Md5Of(std::string_view bytes) { return HexDigest(Algorithm::Md5, bytes); }

std::vector<std::u16string> Column(ListDriver& list, std::size_t column) {
  std::vector<std::u16string> cells;
  for (std::size_t row = 0; row < list.RowCount(); ++row) cells.push_back(list.Row(row)[column]);
  return cells;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void ExpectMainWindowAsItWas(WindowDriver& w) {
  EXPECT_EQ(w.Text("编辑框2"), u"") << "the main window digests nothing";
  EXPECT_TRUE(w.Checked("单选框1"));
  EXPECT_EQ(w.Text("编辑框1"), u"kept");
}

void ThreeFilesDropped(WindowDriver& w) {
  w.Type("编辑框1", u"kept");
  const std::u16string c = w.WriteFile(u"c.txt", "see"), a = w.WriteFile(u"a.txt", "ay"),
                       b = w.WriteFile(u"文件 b.txt", "bee");
  w.Drop({c, a, b});
  ListDriver& list = UntilOver(w);
  EXPECT_EQ(list.Title(), U("c.txt 等 3 项")) << "named by the first file dropped";
  EXPECT_EQ(list.Headers(), (std::vector<std::u16string>{u"名称", u"大小", u"状态", u"摘要"}));
  ASSERT_EQ(list.RowCount(), 3u);
  EXPECT_EQ(list.Row(0), (std::vector<std::u16string>{u"a.txt", U("2 字节"), U("已计算"), Wide(Md5Of("ay"))}));
  EXPECT_EQ(Column(list, 0), (std::vector<std::u16string>{u"a.txt", u"c.txt", U("文件 b.txt")})) << "sorted";
  EXPECT_EQ(list.Row(2)[3], Wide(Md5Of("bee")));
  EXPECT_EQ(list.Summary(), U("3 个文件的 MD5 已全部算出"));
  EXPECT_FALSE(list.SummaryInFailureColour());
  EXPECT_TRUE(Mentions(list.Progress(), "3 个文件"));
  EXPECT_EQ(list.ChoiceLabel(), U("算法(&A)："));
  EXPECT_EQ(list.Choices(), (std::vector<std::u16string>{u"MD5", u"SHA-1", u"SHA-256", u"SHA-512"}));
  EXPECT_EQ(list.Chosen(), 0u);
  EXPECT_TRUE(list.ButtonShown(ListButton::Save));
  EXPECT_TRUE(list.ButtonEnabled(ListButton::Save));
  ExpectMainWindowAsItWas(w);
}

// A folder: its subfolder's files too, a link out of it and a FIFO listed
// as skipped with the reason, never read.
void AFolderDropped(WindowDriver& w) {
  w.Type("编辑框1", u"kept");
  const fs::path folder = fs::path(w.ScratchFolder()) / "photos";
  fs::create_directories(folder / "2024");
  w.WriteFile(u"photos/a.jpg", "jpeg");
  w.WriteFile(u"photos/2024/b.jpg", "jpeg too");
  w.WriteFile(u"photos/2024/c.jpg", "jpeg three");
  std::vector<std::u16string> names = {u"2024/b.jpg", u"2024/c.jpg", u"a.jpg"};
  std::vector<std::u16string> statuses = {U("已计算"), U("已计算"), U("已计算")};
#ifndef _WIN32
  w.WriteFile(u"outside.txt", "not of the folder");
  fs::create_symlink("../outside.txt", folder / "elsewhere");
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  names = {u"2024/b.jpg", u"2024/c.jpg", u"a.jpg", u"elsewhere", u"pipe"};
  statuses.push_back(U("已跳过（链接指向文件夹之外）"));
  statuses.push_back(U("已跳过（不是普通文件：设备、管道或套接字）"));
#endif
  w.Drop({folder.u16string()});
  ListDriver& list = UntilOver(w);
  EXPECT_EQ(list.Title(), u"photos");
  EXPECT_EQ(Column(list, 0), names);
  EXPECT_EQ(Column(list, 2), statuses);
  EXPECT_EQ(list.Row(0)[3], Wide(Md5Of("jpeg too")));
#ifndef _WIN32
  EXPECT_EQ(list.Summary(), U("3 个文件的 MD5 已全部算出；另有 2 项已跳过"));
#else
  EXPECT_EQ(list.Summary(), U("3 个文件的 MD5 已全部算出"));
#endif
  ExpectMainWindowAsItWas(w);
}

// Two files: identical, or where they part; said to a screen reader.
void TwoFilesCompared(WindowDriver& w) {
  const struct {
    std::string a, b;
    const char* said;
    bool failure;
  } cases[] = {
      {"the same bytes", "the same bytes", "两个文件相同：MD5 与大小都相同", false},
      {"the same bytes", "the sane bytes", "两个文件不同：从第 7 个字节起不同", true},
      {"short", "short and longer", "两个文件不同：从第 6 个字节起不同", true},
  };
  int serial = 0;
  for (const auto& c : cases) {
    const std::string n = std::to_string(serial++);
    w.Drop({w.WriteFile(U("one-" + n + ".bin"), c.a), w.WriteFile(U("two-" + n + ".bin"), c.b)});
    ListDriver& list = UntilOver(w);
    EXPECT_EQ(list.Title(), U("one-" + n + ".bin 与 two-" + n + ".bin"));
    EXPECT_EQ(list.Summary(), U(c.said));
    EXPECT_EQ(list.SummaryInFailureColour(), c.failure) << c.said;
    const std::vector<std::u16string> announced = list.Announced();
    EXPECT_EQ(std::count(announced.begin(), announced.end(), U(c.said)), 1) << "said once: " << c.said;
  }
}

// Another algorithm reads the files again, in that one.
void AnotherAlgorithmChosen(WindowDriver& w) {
  w.Drop({w.WriteFile(u"a.txt", "a"), w.WriteFile(u"b.txt", "b"), w.WriteFile(u"c.txt", "c")});
  UntilOver(w).Choose(2);
  ListDriver& list = UntilOver(w);
  EXPECT_EQ(list.Chosen(), 2u);
  EXPECT_EQ(list.Row(0)[3], Wide(HexDigest(Algorithm::Sha256, "a")));
  EXPECT_EQ(list.Summary(), U("3 个文件的 SHA-256 已全部算出"));
  list.Choose(3);
  EXPECT_EQ(UntilOver(w).Row(2)[3], Wide(HexDigest(Algorithm::Sha512, "c")));
}

// The rows copy as lines `md5sum -c` reads: the selected ones, or all of
// those with a digest.
void CopiedAsSumLines(WindowDriver& w) {
  const fs::path folder = fs::path(w.ScratchFolder()) / "docs";
  fs::create_directories(folder / "sub");
  w.WriteFile(u"docs/a.txt", "a");
  w.WriteFile(u"docs/sub/b.txt", "b");
  w.WriteFile(u"docs/c.txt", "c");
#ifndef _WIN32
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
#endif
  w.Drop({folder.u16string()});
  ListDriver& list = UntilOver(w);
  // a.txt and sub/b.txt, and between them the pipe, which has no digest.
#ifndef _WIN32
  list.CopyRows({0, 2, 3});
#else
  list.CopyRows({0, 2});
#endif
  EXPECT_EQ(list.Clipboard(), Wide(Md5Of("a") + "  a.txt\n" + Md5Of("b") + "  sub/b.txt\n"));
  list.CopyRows({});
  EXPECT_EQ(list.Clipboard(), Wide(Md5Of("a") + "  a.txt\n" + Md5Of("c") + "  c.txt\n" + Md5Of("b") + "  sub/b.txt\n"))
      << "every row with a digest, in the order on show";
}

// Saved on request, through the save dialog: the sum tools' list, sorted,
// named relative to where it is saved; opened again, every row 一致.
void SavedAndOpenedAgain(WindowDriver& w) {
  const fs::path folder = fs::path(w.ScratchFolder()) / "backup";
  fs::create_directories(folder / "sub");
  w.WriteFile(u"backup/b.txt", "b");
  w.WriteFile(u"backup/sub/a.txt", "a");
  w.WriteFile(u"backup/中文.txt", "zh");
  std::string expected = Md5Of("b") + "  b.txt\n" + Md5Of("a") + "  sub/a.txt\n" + Md5Of("zh") + "  中文.txt\n";
#ifndef _WIN32
  std::ofstream(folder / "back\\slash", std::ios::binary) << "bs";
  expected = Md5Of("b") + "  b.txt\n\\" + Md5Of("bs") + "  back\\\\slash\n" + Md5Of("a") + "  sub/a.txt\n" +
             Md5Of("zh") + "  中文.txt\n";
#endif
  w.Drop({folder.u16string()});
  ListDriver& list = UntilOver(w);
  EXPECT_FALSE(w.save_asked()) << "nothing is saved unasked";
  const fs::path saved = folder / "MD5SUMS";
  w.AnswerSave(saved);
  list.Press(ListButton::Save);
  ASSERT_TRUE(w.save_asked());
  EXPECT_EQ(w.save_asked()->name, u"MD5SUMS");
  EXPECT_EQ(w.save_asked()->folder, folder) << "the dialog opens in the folder digested";
  EXPECT_EQ(ReadAll(saved), expected) << "UTF-8, LF, '/', sorted, escaped";
  const std::string said = "已保存校验清单 MD5SUMS（" + std::to_string(std::count(expected.begin(), expected.end(), '\n')) +
                           " 个文件）";
  EXPECT_EQ(list.Summary(), U(said));
  // A cancelled dialog writes nothing.
  w.AnswerSave(std::nullopt);
  list.Press(ListButton::Save);
  EXPECT_EQ(ReadAll(saved), expected);

  ChooseFile(w, saved.u16string());
  Calculate(w);
  ListDriver& again = UntilOver(w);
  EXPECT_EQ(again.Title(), u"MD5SUMS");
  for (std::size_t row = 0; row < again.RowCount(); ++row) EXPECT_EQ(again.Row(row)[3], U("一致")) << row;
  EXPECT_FALSE(again.ButtonShown(ListButton::Save)) << "a checksum list's window saves nothing";
  EXPECT_TRUE(again.Choices().empty());
}

const Scenario kFilesScenarios[] = {
    {"ThreeFilesDropped", ThreeFilesDropped},
    {"AFolderDropped", AFolderDropped},
    {"TwoFilesCompared", TwoFilesCompared},
    {"AnotherAlgorithmChosen", AnotherAlgorithmChosen},
    {"CopiedAsSumLines", CopiedAsSumLines},
    {"SavedAndOpenedAgain", SavedAndOpenedAgain},
};

CORVANE_SCENARIOS(FilesWindow, kFilesScenarios);

}  // namespace
}  // namespace corvane::testing
