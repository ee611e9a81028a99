// checklist's verdicts equal those of coreutils' sha256sum -c and md5sum -c
// (the oracles) file by file, on a table of lists in every format a list
// comes in: names with spaces, Chinese, GBK bytes, a backslash and a line
// break; files that match, differ, are missing, cannot be read (run as an
// ordinary user: as root, with privileges dropped by setpriv) or are a
// folder; malformed lines and comments. Where the sum tools cannot read a
// format (SFV, a BOM, UTF-16, GBK, Windows' separators), the oracle is run
// on the same entries written as a GNU list on this system.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/hash/hasher.h"
#include "runtime/text/cp936.h"
#include "runtime/text/unicode.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// One file the lists name.
struct File {
  std::string name;            // UTF-8, as a list made on Windows writes it
  std::string disk;            // its name's bytes on this disk (GBK for one)
  std::optional<std::string> content;  // nullopt: not there
  std::string listed;          // the content whose digest the lists give
  enum Kind { kFile, kSecret, kFolder } kind = kFile;
};

const File kFiles[] = {
    {"plain.txt", "plain.txt", "plain", "plain"},
    {"with spaces.txt", "with spaces.txt", "spaced", "spaced"},
    {" leading and trailing ", " leading and trailing ", "blanks", "blanks"},
    {"中文名.txt", "中文名.txt", "chinese", "chinese"},
    {"数据.bin", cp936::FromUtf8("数据.bin"), "gbk bytes", "gbk bytes"},
    {"back\\slash", "back\\slash", "backslash", "backslash"},
    {"new\nline", "new\nline", "newline", "newline"},
    {"differs.txt", "differs.txt", "what it is", "what the list says"},
    {"missing.txt", "missing.txt", std::nullopt, "gone"},
    {"secret.txt", "secret.txt", "hidden", "hidden", File::kSecret},
    {"adir", "adir", "", "", File::kFolder},
    {"sub/nested.txt", "sub/nested.txt", "nested", "nested"},
};

enum class Tool { Sha256, Md5 };
const char* Command(Tool tool) { return tool == Tool::Sha256 ? "sha256sum" : "md5sum"; }
Algorithm AlgorithmOf(Tool tool) { return tool == Tool::Sha256 ? Algorithm::Sha256 : Algorithm::Md5; }

// A name as coreutils writes it in a list: with a backslash or a line
// break, escaped, and its line marked by a leading backslash.
std::pair<std::string, std::string> Escaped(const std::string& name) {
  if (name.find_first_of("\\\n") == std::string::npos) return {"", name};
  std::string escaped;
  for (const char c : name) escaped += c == '\\' ? std::string("\\\\") : c == '\n' ? std::string("\\n") : std::string(1, c);
  return {"\\", escaped};
}

enum class Style { GnuText, GnuBinary, Bsd };

// The files as a list of one algorithm; `names` picks each file's name as written.
std::string List(Tool tool, Style style, bool disk_names, bool windows_separators = false, const char* end = "\n") {
  std::string list = std::string("# a comment") + end + "this line is no checksum line" + end;
  for (const File& file : kFiles) {
    std::string name = disk_names ? file.disk : file.name;
    if (windows_separators) std::replace(name.begin(), name.end(), '/', '\\');
    const auto [mark, written] = Escaped(name);
    const std::string hex = HexDigest(AlgorithmOf(tool), file.listed);
    if (style == Style::Bsd) {
      list += mark + (tool == Tool::Sha256 ? "SHA256" : "MD5") + " (" + written + ") = " + hex + end;
    } else {
      list += mark + hex + (style == Style::GnuBinary ? " *" : "  ") + written + end;
    }
  }
  return list;
}

std::string Utf16Le(const std::string& utf8) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : unicode::Utf8ToUtf16(utf8)) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return bytes;
}

// Whether SFV can name the file: it has no escapes, and its readers take
// the blanks around a name for the space before the value.
bool SfvNames(const std::string& name) {
  return name.find('\n') == std::string::npos && name.front() != ' ' && name.back() != ' ';
}

std::string Sfv() {
  std::string list = "; made for the test\n";
  for (const File& file : kFiles)
    if (SfvNames(file.name)) list += file.disk + " " + HexDigest(Algorithm::Crc32, file.listed) + "\n";
  return list;
}

std::string ClearSigned(const std::string& text) {
  return "-----BEGIN PGP SIGNED MESSAGE-----\nHash: SHA256\n\n" + text +
         "-----BEGIN PGP SIGNATURE-----\n\niQIzBAEBCAAdFiEEabcdefghijklmnop\n=AbCd\n-----END PGP SIGNATURE-----\n";
}

// Every name printed in a verdict line, as one text to compare: its
// escapes undone, decoded as the list's reader decodes it, '\' as '/'.
std::string Comparable(std::string name) {
  if (name.starts_with("\\")) {
    std::string plain;
    for (std::size_t i = 1; i < name.size(); ++i) {
      if (name[i] == '\\' && i + 1 < name.size()) {
        plain += name[i + 1] == 'n' ? '\n' : name[i + 1];
        ++i;
      } else {
        plain += name[i];
      }
    }
    name = plain;
  }
  if (!unicode::IsUtf8(name)) name = cp936::ToUtf8(name);
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

struct Verdicts {
  std::vector<std::pair<std::string, std::string>> verdicts;  // sorted (name, verdict)
  int status = 0;
};

class OracleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("corvane-oracle-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "sub");
    for (const File& file : kFiles) {
      const fs::path path = dir_ / file.disk;
      if (file.kind == File::kFolder) fs::create_directories(path);
      if (!file.content || file.kind == File::kFolder) continue;
      std::ofstream(path, std::ios::binary) << *file.content;
      if (file.kind == File::kSecret) fs::permissions(path, fs::perms::none);
    }
    // The program under test, where an ordinary user may run it whatever
    // the checkout's permissions.
    fs::copy_file(CORVANE_CHECKLIST, dir_ / "checklist");
    for (const fs::path& path : {dir_, dir_ / "sub", dir_ / "adir"})
      fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  // Runs `command` on the list `bytes` in the folder, as an ordinary user.
  static Verdicts RunOn(const std::string& command, const std::string& bytes) {
    const fs::path list = dir_ / ("list-" + std::to_string(lists_++));
    std::ofstream(list, std::ios::binary) << bytes;
    fs::permissions(list, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    const std::string user = ::geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "";
    const std::string line = "cd '" + dir_.string() + "' && " + user + command + " '" + list.filename().string() +
                             "' 2>/dev/null";
    FILE* pipe = ::popen(line.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> chunk;
    while (const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) output.append(chunk.data(), n);
    Verdicts run;
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::size_t start = 0;
    while (start < output.size()) {
      const std::size_t end = std::min(output.find('\n', start), output.size());
      const std::string text = output.substr(start, end - start);
      start = end + 1;
      const std::size_t colon = text.rfind(": ");
      if (colon == std::string::npos) continue;
      run.verdicts.emplace_back(Comparable(text.substr(0, colon)), text.substr(colon + 2));
    }
    std::sort(run.verdicts.begin(), run.verdicts.end());
    return run;
  }

  static fs::path dir_;
  static int lists_;
};

fs::path OracleTest::dir_;
int OracleTest::lists_ = 0;

TEST_F(OracleTest, VerdictsEqualTheSumToolsInEveryFormat) {
  const std::string gnu = List(Tool::Sha256, Style::GnuText, true);
  const std::string mixed_algorithms = [] {
    std::string list = "# MD5 and SHA-256 in one list\n";
    for (std::size_t i = 0; i < std::size(kFiles); ++i) {
      const Tool tool = i % 2 ? Tool::Md5 : Tool::Sha256;
      const auto [mark, written] = Escaped(kFiles[i].disk);
      list += mark + HexDigest(AlgorithmOf(tool), kFiles[i].listed) + "  " + written + "\n";
    }
    return list;
  }();
  const struct {
    const char* what;
    std::string list;
    // What the oracles read: the same list, or the same entries as a GNU list here.
    std::vector<std::pair<Tool, std::string>> oracle;
  } cases[] = {
      {"GNU, text mode", gnu, {{Tool::Sha256, gnu}}},
      {"GNU, binary mode", List(Tool::Sha256, Style::GnuBinary, true), {{Tool::Sha256, List(Tool::Sha256, Style::GnuBinary, true)}}},
      {"GNU MD5", List(Tool::Md5, Style::GnuText, true), {{Tool::Md5, List(Tool::Md5, Style::GnuText, true)}}},
      {"BSD tags, SHA-256", List(Tool::Sha256, Style::Bsd, true), {{Tool::Sha256, List(Tool::Sha256, Style::Bsd, true)}}},
      {"BSD tags, MD5", List(Tool::Md5, Style::Bsd, true), {{Tool::Md5, List(Tool::Md5, Style::Bsd, true)}}},
      {"CRLF", List(Tool::Sha256, Style::GnuText, true, false, "\r\n"),
       {{Tool::Sha256, List(Tool::Sha256, Style::GnuText, true, false, "\r\n")}}},
      {"a PGP clear signature", ClearSigned(gnu), {{Tool::Sha256, ClearSigned(gnu)}}},
      {"MD5 and SHA-256 in one list", mixed_algorithms, {{Tool::Md5, mixed_algorithms}, {Tool::Sha256, mixed_algorithms}}},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + List(Tool::Sha256, Style::GnuText, false, false, "\r\n"), {{Tool::Sha256, gnu}}},
      {"UTF-16 with its mark", Utf16Le(List(Tool::Sha256, Style::GnuText, false, false, "\r\n")), {{Tool::Sha256, gnu}}},
      {"GBK", cp936::FromUtf8(List(Tool::Sha256, Style::GnuText, false, false, "\r\n")), {{Tool::Sha256, gnu}}},
      {"Windows' separators", List(Tool::Sha256, Style::GnuBinary, true, true), {{Tool::Sha256, gnu}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Verdicts ours = RunOn("./checklist", c.list);
    Verdicts oracle;
    for (const auto& [tool, list] : c.oracle) {
      const Verdicts one = RunOn(std::string(Command(tool)) + " -c", list);
      oracle.verdicts.insert(oracle.verdicts.end(), one.verdicts.begin(), one.verdicts.end());
      oracle.status = std::max(oracle.status, one.status);
    }
    std::sort(oracle.verdicts.begin(), oracle.verdicts.end());
    EXPECT_EQ(ours.verdicts, oracle.verdicts);
    EXPECT_EQ(ours.verdicts.size(), std::size(kFiles)) << "one verdict a file";
    EXPECT_EQ(ours.status, oracle.status);
  }
}

// SFV's CRC-32 has no sum tool: the oracle is sha256sum over the same
// files, with the same contents listed.
TEST_F(OracleTest, SfvVerdictsEqualTheSumToolsOverTheSameFiles) {
  const Verdicts ours = RunOn("./checklist", Sfv());
  std::string gnu;
  for (const File& file : kFiles)
    if (SfvNames(file.name))
      gnu += Escaped(file.disk).first + HexDigest(Algorithm::Sha256, file.listed) + "  " + Escaped(file.disk).second + "\n";
  const Verdicts oracle = RunOn("sha256sum -c", gnu);
  EXPECT_EQ(ours.verdicts, oracle.verdicts);
  EXPECT_EQ(ours.verdicts.size(), std::size(kFiles) - 2);
  EXPECT_EQ(ours.status, oracle.status);
}

// Where every file matches, both say so and succeed.
TEST_F(OracleTest, AListThatHoldsEveryFileSucceedsAsTheSumToolsDo) {
  std::string list;
  for (const File& file : kFiles)
    if (file.content && file.kind == File::kFile && *file.content == file.listed)
      list += Escaped(file.disk).first + HexDigest(Algorithm::Md5, file.listed) + "  " + Escaped(file.disk).second + "\n";
  const Verdicts ours = RunOn("./checklist", list), oracle = RunOn("md5sum -c", list);
  EXPECT_EQ(ours.verdicts, oracle.verdicts);
  EXPECT_EQ(ours.status, 0);
  EXPECT_EQ(oracle.status, 0);
  for (const auto& [name, verdict] : ours.verdicts) EXPECT_EQ(verdict, "OK") << name;
}

}  // namespace
}  // namespace corvane
