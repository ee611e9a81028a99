// The words edge: each value a check or the window reports becomes the
// sentence the user reads, exactly as it reads.

#include <gtest/gtest.h>

#include "runtime/words/check_words.h"
#include "runtime/words/messages.h"
#include "runtime/words/window_words.h"

namespace corvane {
namespace {

using VK = ValueProblem::Kind;
using FK = Finding::Kind;
using NK = ListNote::Kind;

// Each problem carries a kind and, where the sentence needs them, a text, an algorithm and a digit
// count.
TEST(Words, SayWhatAValueIsNot) {
  const struct {
    ValueProblem problem;
    const char* said;
  } cases[] = {
      {{VK::Empty}, "是空的"},
      {{VK::NotHex, "我"}, "含有不是十六进制数字的字符“我”"},
      {{VK::UnevenGroups}, "分组长短不一，不像摘要（8-4-4-4-12 是 UUID 的写法）"},
      {{VK::DigitCount, {}, Algorithm::Md5, 33},
       "有 33 位十六进制数字，不是 MD5（32 位）、SHA-1（40 位）、SHA-256（64 位）、SHA-384（96 位）或 SHA-512（128 位）的摘要"},
      {{VK::NoneKnown}, "其中找不到 Corvane 认识的摘要"},
      {{VK::WrongLength, {}, Algorithm::Sha256, 32}, "标明是 SHA-256，却有 32 位十六进制数字"},
      {{VK::OtherAlgorithm, "BLAKE2b"}, "是 BLAKE2b 摘要，Corvane 不计算这种算法"},
      {{VK::NotOfAlgorithm, "SHA-512"}, "写的不是 SHA-512 摘要"},
      {{VK::Truncated}, "显示不全（被截断）"},
  };
  // Sentences are compared whole, not by substring.
  for (const auto& c : cases) EXPECT_EQ(words::ForValueProblem(c.problem), c.said);
}

TEST(Words, SayWhatAListAndAnExpectationCouldNotUse) {
  const ValueProblem other{VK::OtherAlgorithm, "BLAKE2b"};
  const struct {
    Finding finding;
    const char* said;
  } cases[] = {
      {{.kind = FK::Value, .problem = ValueProblem{VK::Empty}}, "是空的"},
      {{.kind = FK::TwoValues, .algorithm = Algorithm::Sha1}, "写着两个不同的 SHA-1 值"},
      {{.kind = FK::NamesAnother, .name = "b.iso", .file = "a.iso"}, "列出的是“b.iso”，不是“a.iso”"},
      {{.kind = FK::NamesAnother, .name = "b.iso"}, "列出的是“b.iso”，不是这段文字（“-”）"},
      {{.kind = FK::ListConflict, .list = "SHA256SUMS"}, "SHA256SUMS 为这个文件列出了两个不同的摘要"},
      {{.kind = FK::TooLarge, .list = "MD5SUMS"}, "MD5SUMS 超过 16 MiB，没有读取"},
      {{.kind = FK::OtherCase, .name = "A.ISO"}, "值所列的文件名写作“A.ISO”，与文件名只差大小写"},
      {{.kind = FK::AnotherValue, .problem = other}, "另有一个值是 BLAKE2b 摘要，Corvane 不计算这种算法，没有核对"},
      {{.kind = FK::ListSays, .list = "a.iso.md5", .note = ListNote{NK::OwnValue, {}, {}, other}},
       "a.iso.md5 中的值是 BLAKE2b 摘要，Corvane 不计算这种算法"},
      {{.kind = FK::ListSays, .list = "B2SUMS", .note = ListNote{NK::ValueForFile, {}, {}, other}},
       "B2SUMS 为这个文件列出的值是 BLAKE2b 摘要，Corvane 不计算这种算法"},
      {{.kind = FK::ListSays, .list = "MD5SUMS", .note = ListNote{NK::OtherFolder, "./pool/a.deb"}},
       "MD5SUMS 列出的“./pool/a.deb”在另一个文件夹中"},
      {{.kind = FK::ListSays, .list = "MD5SUMS", .note = ListNote{NK::OtherCase, "A.iso"}},
       "MD5SUMS 中写作“A.iso”，与文件名只差大小写"},
      {{.kind = FK::ListSays, .list = "a.iso.md5", .note = ListNote{NK::NamesAnother, "b.iso", "a.iso"}},
       "a.iso.md5 中列出的是“b.iso”，不是“a.iso”"},
  };
  for (const auto& c : cases) EXPECT_EQ(words::ForFinding(c.finding), c.said);
}

// A Text cause names the change, the encoding or both; any encoding given adds that GBK bytes were
// not what was hashed.
TEST(Words, SayTheCauseOfAMismatch) {
  const struct {
    Cause cause;
    const char* said;
  } cases[] = {
      {{.kind = Cause::Kind::Text, .algorithm = Algorithm::Md5, .change = TextChange::AddLf},
       "预期值是这段文字末尾加一个换行（LF，echo 会这样做）后计算的 MD5。"},
      {{.kind = Cause::Kind::Text, .algorithm = Algorithm::Sha256, .encoding = TextEncoding::Utf8},
       "预期值是这段文字按 UTF-8 字节计算的 SHA-256，而不是按 GBK 字节。"},
      {{.kind = Cause::Kind::Text, .algorithm = Algorithm::Md5, .change = TextChange::ToLf,
        .encoding = TextEncoding::Utf16Le},
       "预期值是这段文字按 UTF-16LE 字节、换行改为 LF 后计算的 MD5，而不是按 GBK 字节。"},
      {{.kind = Cause::Kind::ListEntry, .list = "SHA256SUMS", .name = "a.iso"},
       "你计算的是校验文件 SHA256SUMS 本身；预期值与其中“a.iso”的摘要一致。"},
      {{.kind = Cause::Kind::ListItself, .list = "SHA256SUMS"}, "你计算的是校验文件 SHA256SUMS 本身，而不是它列出的文件。"},
      {{.kind = Cause::Kind::AnotherFile, .list = "MD5SUMS", .name = "b.iso"},
       "预期值与 MD5SUMS 中“b.iso”的摘要一致，那是另一个文件。"},
  };
  for (const auto& c : cases) EXPECT_EQ(words::ForCause(c.cause), c.said);
}

// A verdict's words: the headline first, then every comparison, its cause
// once, and the notes, each a sentence of its own line.
TEST(Words, SayAVerdictInFull) {
  // A file subject (true): its path and size of 3 bytes open the description.
  const Subject file{true, "/d/a.iso", 3};
  Verdict verdict;
  verdict.agreement = Agreement::Conflict;
  verdict.source = Source::Typed;
  // Two comparisons: a typed MD5 that differs and has a cause, then a SHA-1 from a checksum file
  // that matches and has none.
  verdict.comparisons = {
      {{{Algorithm::Md5, std::string(32, '0')}, {}, {}}, Source::Typed, std::string(32, '1'),
       Cause{.kind = Cause::Kind::AnotherFile, .list = "MD5SUMS", .name = "b.iso"}},
      {{{Algorithm::Sha1, std::string(40, 'a')}, "/d/SHA1SUMS", "SHA1SUMS"}, Source::ChecksumFile,
       std::string(40, 'a'), std::nullopt},
  };
  verdict.notes = {{.kind = FK::TooLarge, .list = "SHA256SUMS"}};
  // The headline combines every comparison; the description has a subject line, a ✗ or ✓ line per
  // comparison, the cause right after its comparison, and a note line ending in a full stop.
  const words::VerdictWords said = words::ForVerdict(file, verdict);
  EXPECT_EQ(said.headline, "矛盾：MD5 与输入的值不符，SHA-1 与 SHA1SUMS 相符");
  EXPECT_EQ(said.description, "文件 /d/a.iso（3 字节）的 MD5 摘要\n"
                              "✗ MD5 与输入的预期值不一致，预期为 00000000000000000000000000000000\n"
                              "预期值与 MD5SUMS 中“b.iso”的摘要一致，那是另一个文件。\n"
                              "✓ SHA-1 与校验文件 /d/SHA1SUMS 一致，值为 aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n"
                              "SHA256SUMS 超过 16 MiB，没有读取。");
  // An Unknown verdict says its problem in the headline and on a "?" line that names the clipboard
  // as the source.
  Verdict unknown{.agreement = Agreement::Unknown, .source = Source::Clipboard};
  unknown.problem = Finding{.kind = FK::Value, .problem = ValueProblem{VK::Empty}};
  // A text subject (false): its size is counted in GBK bytes.
  const words::VerdictWords why = words::ForVerdict({false, "abc", 3}, unknown);
  EXPECT_EQ(why.headline, "无法核对：是空的");
  EXPECT_EQ(why.description, "文字“abc”（3 个 GBK 字节）的 MD5 摘要\n? 剪贴板中的值无法核对：是空的。");
}

TEST(Words, SayTheWindowsOwnSentences) {
  // With a known total, progress is a percentage: 42 of 100 gives 42%.
  EXPECT_EQ(words::ProgressText(42, 100), "正在计算…42%");
  // A total of 0 switches to MiB read: 12 << 20 bytes gives 12.
  EXPECT_EQ(words::ProgressText(12 << 20, 0), "正在计算…已读取 12 MiB");
  // 101 read against 100 also falls back to MiB, and 101 bytes rounds down to 0.
  EXPECT_EQ(words::ProgressText(101, 100), "正在计算…已读取 0 MiB") << "past what the file said";
  EXPECT_EQ(words::ChosenFileSaid(u"/home/user/下载/a.iso"), u"已选择文件：a.iso，位于 /home/user/下载");
  EXPECT_EQ(words::ChosenFileSaid(u"/a.iso"), u"已选择文件：a.iso，位于 /");
  // true adds the warning that the digest is not of the file shown; with an empty headline and
  // false, only the result remains.
  EXPECT_EQ(words::DigestSaid("abc", "一致：MD5 与输入的值相符", true),
            "一致：MD5 与输入的值相符。注意：摘要不是输入框中显示的文件的。结果：abc");
  EXPECT_EQ(words::DigestSaid("abc", "", false), "结果：abc");
  // The stale sentence goes on its own line after the description.
  EXPECT_EQ(words::WhenStale("描述"), std::string("描述\n") + messages::kStale);
  EXPECT_EQ(words::OfferLabel(Offer::ExplorerMenu, Presence::Absent), "加入资源管理器右键菜单");
  EXPECT_EQ(words::OfferLabel(Offer::SendTo, Presence::Here), "已加入“发送到”菜单（点击删除）");
  EXPECT_EQ(words::OfferLabel(Offer::ExplorerMenu, Presence::Elsewhere),
            "加入资源管理器右键菜单（现有的指向别处的程序，点击改为本程序）");
  EXPECT_EQ(words::OfferFailed(Offer::SendTo), "无法更改“发送到”菜单");
}

}  // namespace
}  // namespace corvane
