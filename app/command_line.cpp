#include "app/command_line.h"

#include "runtime/text/path_text.h"

namespace corvane {

CommandLine ParseCommandLine(const std::vector<std::filesystem::path>& arguments) {
  CommandLine line;
  bool options = true;
  for (const std::filesystem::path& path : arguments) {
    const std::u16string argument = PathText(path);
    if (options && argument == u"--") {
      options = false;
    } else if (options && (argument == u"--help" || argument == u"-h")) {
      return {CommandLine::Action::Help, {}, {}};
    } else if (options && argument == u"--version") {
      return {CommandLine::Action::Version, {}, {}};
    } else if (options && argument.size() > 1 && argument.front() == u'-') {
      return {CommandLine::Action::Mistake, {}, "未知的选项：" + PathUtf8(path)};
    } else {
      line.files.push_back(path);
    }
  }
  return line;
}

std::string UsageText() { return "用法：corvane [文件或文件夹]...\n      corvane --help | --version\n"; }

std::string HelpText() {
  return UsageText() +
         "\n计算一段文字（按 GBK 字节）或一个文件的 MD5 摘要（RFC 1321）。\n"
         "指定一个文件时，窗口打开后立即计算它，如同把它拖到窗口上。\n"
         "若文件旁有列出它的校验文件（文件名.md5、MD5SUMS 等），结果会与其中的值核对。\n"
         "指定多个文件或一个文件夹时，打开一个列表，列出每个文件的摘要；\n"
         "两个文件时说明它们是否相同；列表可以另存为校验清单。\n\n"
         "  -h, --help     显示本帮助并退出\n"
         "      --version  显示版本并退出\n";
}

std::string VersionText() { return "Corvane " CORVANE_VERSION "\n"; }

}  // namespace corvane
