// A list of files given, saved as a checksum list, is checked unchanged by
// coreutils' own md5sum -c and sha256sum -c, the oracles, whatever its
// names hold (blanks at either end, a backslash, a newline, a carriage
// return, GBK bytes, folders); saved elsewhere, its names lead back. A
// file of the set the list replaces is left out of it. Run as an ordinary
// user where the tests run as root.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/core/list_windows.h"
#include "runtime/text/unicode.h"
#include "tests/as_ordinary_user.h"
#include "tests/fake_adapter.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

class SavedListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("corvane-saved-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "set" / "sub folder");
    fs::create_directories(dir_ / "elsewhere");
    // Every one may read it: the oracles run as an ordinary user.
    for (const fs::path& folder : {dir_, dir_ / "set", dir_ / "set" / "sub folder", dir_ / "elsewhere"})
      fs::permissions(folder, fs::perms::all);
  }
  void TearDown() override {
    windows_.reset();
    fs::remove_all(dir_);
  }
  void Write(const std::string& name, const std::string& content) {
    std::ofstream(dir_ / "set" / name, std::ios::binary) << content;
  }
  // The set's folder digested in `choice`, then saved at `where`.
  FakeList& SaveAs(std::size_t choice, const fs::path& where) {
    windows_->OpenFiles({dir_ / "set"});
    FakeList& list = *adapter_.lists.back();
    list.TickUntilDone();
    if (choice != 0) {
      list.events->Chose(choice);
      list.TickUntilDone();
    }
    list.save_answers.push_back(where);
    list.events->Pressed(ListButton::Save);
    return list;
  }
  // Whether `tool -c LIST`, run in the list's folder, checks every line.
  static bool Checks(const char* tool, const fs::path& list) {
    const std::string command = "cd " + Quoted(list.parent_path()) + " && " + tool + " --strict -c " +
                                Quoted(list.filename()) + " >/dev/null 2>&1";
    return AsOrdinaryUser([&] { return std::system(command.c_str()) == 0; });
  }

  fs::path dir_;
  FakeAdapter adapter_;
  FileOpener open_ = OpenFileSource;
  std::unique_ptr<ListWindows> windows_ = std::make_unique<ListWindows>(adapter_, open_);
};

TEST_F(SavedListTest, TheSumToolsCheckTheSavedListUnchanged) {
  const char* const kNames[] = {"plain.txt",    " leading and trailing ", "back\\slash", "new\nline",
                                "carriage\rreturn", "\xC4\xE3\xBA\xC3.txt" /* GBK */, "中文.txt",
                                "sub folder/inner file"};
  int n = 0;
  for (const char* name : kNames) Write(name, "content " + std::to_string(n++));
  const struct {
    std::size_t choice;
    const char* tool;
    const char* name;
  } cases[] = {{0, "md5sum", "MD5SUMS"}, {2, "sha256sum", "SHA256SUMS"}, {1, "sha1sum", "SHA1SUMS"},
               {3, "sha512sum", "SHA512SUMS"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    const fs::path list = dir_ / "set" / c.name;
    FakeList& window = SaveAs(c.choice, list);
    ASSERT_EQ(window.save_questions.size(), 1u);
    EXPECT_EQ(window.save_questions[0].name, unicode::Utf8ToUtf16(c.name)) << "the name such a list has";
    const std::string saved = ReadAll(list);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), static_cast<long>(std::size(kNames)))
        << "a line a file: the newline in a name escaped";
    EXPECT_EQ(saved.find('\r'), std::string::npos) << "no carriage return";
    EXPECT_EQ(saved.find("\xEF\xBB\xBF"), std::string::npos) << "no byte-order mark";
    EXPECT_TRUE(Checks(c.tool, list)) << saved;
    EXPECT_EQ(window.summary, unicode::Utf8ToUtf16("已保存校验清单 " + std::string(c.name) + "（8 个文件）"));
    fs::remove(list);
  }
}

// Saved outside the set's folder: the names lead back to it.
TEST_F(SavedListTest, AListSavedElsewhereNamesTheFilesFromThere) {
  Write("a.txt", "a");
  Write("sub folder/b.txt", "b");
  const fs::path list = dir_ / "elsewhere" / "MD5SUMS";
  SaveAs(0, list);
  EXPECT_EQ(ReadAll(list).find("../set/a.txt") != std::string::npos, true) << ReadAll(list);
  EXPECT_TRUE(Checks("md5sum", list));
}

// An earlier list of the set, replaced: it cannot hold its own digest.
TEST_F(SavedListTest, TheFileTheListReplacesIsLeftOut) {
  Write("a.txt", "a");
  Write("MD5SUMS", "an older list\n");
  const fs::path list = dir_ / "set" / "MD5SUMS";
  FakeList& window = SaveAs(0, list);
  const std::string saved = ReadAll(list);
  EXPECT_EQ(saved.find("MD5SUMS"), std::string::npos) << saved;
  EXPECT_TRUE(Checks("md5sum", list));
  EXPECT_EQ(window.summary, u"已保存校验清单 MD5SUMS（1 个文件）");
}

// A folder the user may not write in: said, nothing written.
TEST_F(SavedListTest, AListThatCannotBeWrittenSaysWhy) {
  Write("a.txt", "a");
  FakeList& window = SaveAs(0, dir_ / "no such folder" / "MD5SUMS");
  EXPECT_EQ(window.summary, u"无法保存校验清单：文件夹不存在");
  EXPECT_TRUE(window.failure);
  EXPECT_EQ(window.announced.back(), window.summary);
}

}  // namespace
}  // namespace corvane::testing
