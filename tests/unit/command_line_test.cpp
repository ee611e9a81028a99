// The program's command line: one file, --help, --version and mistakes.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include "runtime/text/path_text.h"

namespace corvane {
namespace {

TEST(CommandLine, TakesOneFileHelpAndVersion) {
  using A = CommandLine::Action;
  const struct {
    std::vector<std::u16string> arguments;
    A action;
    std::optional<std::u16string> file;
  } cases[] = {
      {{}, A::Run, std::nullopt},
      {{u"下载.iso"}, A::Run, u"下载.iso"},
      {{u"--", u"-dash.iso"}, A::Run, u"-dash.iso"},
      {{u"-"}, A::Run, u"-"},
      {{u"--help"}, A::Help, std::nullopt},
      {{u"-h"}, A::Help, std::nullopt},
      {{u"--version"}, A::Version, std::nullopt},
      {{u"--verbose"}, A::Mistake, std::nullopt},
      {{u"a", u"b"}, A::Mistake, std::nullopt},
  };
  for (const auto& c : cases) {
    std::vector<std::filesystem::path> arguments;
    for (const std::u16string& argument : c.arguments) arguments.push_back(PathOf(argument));
    const CommandLine line = ParseCommandLine(arguments);
    EXPECT_EQ(line.action, c.action) << c.arguments.size();
    EXPECT_EQ(line.file, c.file ? std::optional(PathOf(*c.file)) : std::nullopt);
  }
  EXPECT_EQ(ParseCommandLine({PathOf(u"--bad")}).mistake, "未知的选项：--bad");
  EXPECT_EQ(ParseCommandLine({PathOf(u"--\xD800")}).mistake, "未知的选项：--\uFFFD") << "a lone surrogate";
}

// A name unpacked from a zip made on Chinese Windows is GBK bytes: the file
// is the one those bytes name, and the user reads the name as GBK.
TEST(CommandLine, KeepsTheExactBytesOfANameThatIsNotUtf8) {
  const std::filesystem::path gbk("\xC4\xE3\xBA\xC3.txt");  // 你好.txt in GBK
  const CommandLine line = ParseCommandLine({gbk});
  ASSERT_TRUE(line.file);
  EXPECT_EQ(line.file->native(), gbk.native());
  EXPECT_EQ(PathUtf8(*line.file), "你好.txt");
  EXPECT_EQ(ParseCommandLine({std::filesystem::path("--\xC4\xE3")}).mistake, "未知的选项：--你");
}

}  // namespace
}  // namespace corvane
