// The likely cause of a mismatch, each found by computing: one case that
// finds it and one that must not.

#include "runtime/check/mismatch_cause.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/core/read_beside.h"
#include "runtime/files/folder.h"
#include "runtime/hash/hasher.h"
#include "runtime/text/cp936.h"
#include "runtime/words/check_words.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

bool Says(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The cause in words, or "" when none was found.
std::string Said(const std::optional<Cause>& cause) { return cause ? words::ForCause(*cause) : std::string(); }

Subject Text(const std::string& utf8) {
  const std::string gbk = cp936::FromUtf8(utf8);
  return {false, gbk, gbk.size()};
}

TEST(CauseOfMismatch, FindsHowTheTextWasDigestedElsewhere) {
  const struct {
    const char* what;
    std::string text;      // UTF-8, as typed
    std::string digested;  // the bytes the expected digest is of
    Algorithm algorithm;
    std::string said;
  } cases[] = {
      {"echo's line end", "你好", cp936::FromUtf8("你好") + "\n", Algorithm::Md5, "末尾加一个换行（LF"},
      {"echo's line end in UTF-8", "你好", "你好\n", Algorithm::Sha256, "按 UTF-8 字节、末尾加一个换行（LF"},
      {"a Windows line end", "abc", "abc\r\n", Algorithm::Md5, "末尾加一个换行（CR LF）"},
      {"UTF-8", "计算", "计算", Algorithm::Md5, "按 UTF-8 字节计算的 MD5，而不是按 GBK 字节"},
      {"UTF-16LE", "计算", std::string("\xA1\x8B\x97\x7B", 4), Algorithm::Md5, "按 UTF-16LE 字节"},
      {"line ends converted", "a\r\nb", "a\nb", Algorithm::Md5, "换行改为 LF 后计算"},
      {"line ends converted back", "a\nb", "a\r\nb", Algorithm::Sha1, "换行改为 CR LF 后计算"},
      {"trimmed", "  abc \n", "abc", Algorithm::Md5, "去掉首尾的空白"},
      {"capitals", "Hello", "HELLO", Algorithm::Md5, "字母全部大写"},
      {"small letters", "Hello", "hello", Algorithm::Sha512, "字母全部小写"},
  };
  for (const auto& c : cases) {
    const WrittenDigest expected{c.algorithm, HexDigest(c.algorithm, c.digested)};
    const std::string cause = Said(CauseOfMismatch(Text(c.text), expected));
    EXPECT_TRUE(Says(cause, c.said)) << c.what << ": " << cause;
    EXPECT_TRUE(Says(cause, std::string(NameOf(c.algorithm)))) << c.what << ": " << cause;
  }
}

TEST(CauseOfMismatch, FindsNoneWhereThereIsNone) {
  EXPECT_EQ(CauseOfMismatch(Text("abc"), {Algorithm::Md5, HexDigest(Algorithm::Md5, "abd")}), std::nullopt);
  EXPECT_EQ(CauseOfMismatch(Text("abc"), {Algorithm::Md5, std::string(32, '0')}), std::nullopt);
  // A variant that changes nothing is no cause: "abc" has no capitals to lower.
  EXPECT_EQ(CauseOfMismatch(Text("abc"), {Algorithm::Md5, HexDigest(Algorithm::Md5, "ABC\n")}), std::nullopt);
}

// The cause of a file's mismatch, sought in what the core reads for it:
// the lists beside it, and its own content.
std::string FileCause(const Subject& file, const WrittenDigest& expected, Source source = Source::Typed) {
  const Beside beside = ReadBeside(file.FilePath());
  SmallFile content = ReadSmallFile(file.FilePath(), kChecksumFileLimit);
  return Said(CauseOfMismatch(file, expected, {source, &beside, std::get_if<std::string>(&content)}));
}

class Files : public ::testing::Test {
 protected:
  Files() {
    dir_ = fs::temp_directory_path() / ("corvane-cause-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  ~Files() override { fs::remove_all(dir_); }
  Subject Write(const std::string& name, const std::string& content) {
    std::ofstream(dir_ / name, std::ios::binary) << content;
    return {true, (dir_ / name).string(), content.size()};
  }
  fs::path dir_;
};

TEST_F(Files, TheChecksumListItselfWasDigested) {
  const std::string iso = HexDigest(Algorithm::Sha256, "the iso");
  const Subject list = Write("SHA256SUMS", iso + "  other.iso\n");
  EXPECT_TRUE(Says(FileCause(list, {Algorithm::Sha256, iso}), "校验文件 SHA256SUMS 本身；预期值与其中“other.iso”的摘要一致"));
  EXPECT_TRUE(Says(FileCause(list, {Algorithm::Sha256, std::string(64, '1')}), "校验文件 SHA256SUMS 本身"));
  const Subject plain = Write("notes.txt", "just some notes\n");
  EXPECT_EQ(FileCause(plain, {Algorithm::Md5, std::string(32, '1')}), "") << "a file that is no list";
}

TEST_F(Files, TheExpectedValueIsAnotherFilesInTheListBeside) {
  const Subject file = Write("a.iso", "a");
  const std::string other = HexDigest(Algorithm::Md5, "b");
  Write("MD5SUMS", HexDigest(Algorithm::Md5, "a") + "  a.iso\n" + other + "  b.iso\n");
  EXPECT_TRUE(Says(FileCause(file, {Algorithm::Md5, other}), "预期值与 MD5SUMS 中“b.iso”的摘要一致"));
  EXPECT_EQ(FileCause(file, {Algorithm::Md5, std::string(32, '2')}), "") << "listed for no file";
}

// The digest a list gives for the file is the file's own entry: never
// "another file", whatever else the list holds, in whatever form it names it.
TEST_F(Files, AListsOwnEntryForTheFileIsNeverAnotherFile) {
  const Subject file = Write("file.iso", "damaged");
  const std::string listed = HexDigest(Algorithm::Sha256, "the real file");
  for (const std::string own : {"file.iso", "./file.iso", "*file.iso"}) {
    Write("SHA256SUMS", listed + (own.front() == '*' ? " " : "  ") + own + "\n" + listed + "  copy.iso\n");
    const WrittenDigest expected{Algorithm::Sha256, listed};
    EXPECT_EQ(FileCause(file, expected, Source::ChecksumFile), "") << own;
    EXPECT_FALSE(Says(FileCause(file, expected), "“" + own + "”")) << own;
  }
  Write("SHA256SUMS", listed + "  file.iso\n");
  EXPECT_EQ(FileCause(file, {Algorithm::Sha256, listed}), "") << "a typed value of the file's own entry";
}

}  // namespace
}  // namespace corvane
