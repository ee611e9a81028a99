// The program's command line: files, --help, --version and mistakes; and
// what reaches the window from it.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/start_up.h"
#include "runtime/shell/integrations.h"
#include "runtime/text/path_text.h"

namespace corvane {
namespace {

std::vector<std::filesystem::path> Paths(const std::vector<std::u16string>& texts) {
  std::vector<std::filesystem::path> paths;
  for (const std::u16string& text : texts) paths.push_back(PathOf(text));
  return paths;
}

TEST(CommandLine, TakesFilesHelpAndVersion) {
  using A = CommandLine::Action;
  const struct {
    std::vector<std::u16string> arguments;
    A action;
    std::vector<std::u16string> files;
  } cases[] = {
      {{}, A::Run, {}},
      {{u"下载.iso"}, A::Run, {u"下载.iso"}},
      {{u"b.iso", u"a.iso", u"文件夹"}, A::Run, {u"b.iso", u"a.iso", u"文件夹"}},  // the given order
      {{u"a.iso", u"a.iso"}, A::Run, {u"a.iso", u"a.iso"}},  // the core decides about twice the same
      {{u"--", u"-dash.iso"}, A::Run, {u"-dash.iso"}},
      {{u"a.iso", u"--", u"--help", u"-x"}, A::Run, {u"a.iso", u"--help", u"-x"}},
      {{u"-"}, A::Run, {u"-"}},
      {{u"--help"}, A::Help, {}},
      {{u"a.iso", u"-h"}, A::Help, {}},
      {{u"--version"}, A::Version, {}},
      {{u"--verbose"}, A::Mistake, {}},
      {{u"a.iso", u"b.iso", u"--verbose"}, A::Mistake, {}},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(Paths(c.arguments));
    EXPECT_EQ(line.action, c.action) << c.arguments.size();
    EXPECT_EQ(line.files, Paths(c.files)) << c.arguments.size();
  }
  EXPECT_EQ(ParseCommandLine({PathOf(u"--bad")}).mistake, "未知的选项：--bad");
  EXPECT_EQ(ParseCommandLine({PathOf(u"--\xD800")}).mistake, "未知的选项：--\uFFFD") << "a lone surrogate";
}

// A name unpacked from a zip made on Chinese Windows is GBK bytes: the file
// is the one those bytes name, and the user reads the name as GBK.
TEST(CommandLine, KeepsTheExactBytesOfANameThatIsNotUtf8) {
  const std::filesystem::path gbk("\xC4\xE3\xBA\xC3.txt");  // 你好.txt in GBK
  const CommandLine line = ParseCommandLine({gbk});
  ASSERT_EQ(line.files.size(), 1u);
  EXPECT_EQ(line.files[0].native(), gbk.native());
  EXPECT_EQ(PathUtf8(line.files[0]), "你好.txt");
  EXPECT_EQ(ParseCommandLine({std::filesystem::path("--\xC4\xE3")}).mistake, "未知的选项：--你");
}

// What the window is asked for at start, recorded.
struct Requests : StartRequests {
  std::vector<std::vector<std::filesystem::path>> files;
  std::vector<std::string> messages;
  void SetStartFiles(std::vector<std::filesystem::path> paths) override { files.push_back(std::move(paths)); }
  void SetStartMessage(std::string utf8, bool) override { messages.push_back(std::move(utf8)); }
  void SetIntegrations(std::unique_ptr<Integrations>) override {}
};

// Every file reaches the window at once, in the given order, each made
// independent of the working folder; nothing is asked when none is given.
TEST(CommandLine, GivesEveryFileToTheWindowAtOnceMadeAbsolute) {
  const std::filesystem::path here = std::filesystem::current_path();
  const std::filesystem::path elsewhere = (here / "elsewhere" / "c.iso").lexically_normal();
  Requests requests;
  GiveToWindow(ParseCommandLine({"b.iso", "a.iso", elsewhere}), requests);
  ASSERT_EQ(requests.files.size(), 1u) << "one request, so that the window sees one list";
  EXPECT_EQ(requests.files[0], (std::vector{here / "b.iso", here / "a.iso", elsewhere}));
  EXPECT_TRUE(requests.messages.empty());

  Requests none;
  GiveToWindow(ParseCommandLine({}), none);
  EXPECT_TRUE(none.files.empty()) << "no file: the window opens empty, as before";
}

}  // namespace
}  // namespace corvane
