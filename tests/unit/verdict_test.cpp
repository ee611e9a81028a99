// What the result box says of a digest, and where the expected one is found.

#include "runtime/check/verdict.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/check/expectation.h"
#include "runtime/core/read_beside.h"
#include "runtime/files/folder.h"
#include "runtime/hash/hasher.h"
#include "runtime/text/cp936.h"
#include "runtime/text/unicode.h"
#include "runtime/words/check_words.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// The MD5 the tests take for the three bytes "abc", which the Folder fixture writes as a.iso;
// kOfAbc pairs it with kSha256 as the computed digests.
const std::string kAbc = "900150983cd24fb0d6963f7d28e17f72";
// A second MD5-length value unequal to kAbc, used wherever an expectation must miss.
const std::string kOther = "d41d8cd98f00b204e9800998ecf8427e";
const std::string kSha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// Descriptions are long, so most checks test that a fragment appears rather than matching the
// whole text.
bool Says(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// An expectation from `source` with the given digests and the other two fields left empty, so it
// carries no problem.
Expectation Expecting(Source source, std::vector<ExpectedDigest> digests) { return {source, std::move(digests), {}, {}}; }
// A written digest plus the path of the list it came from; the path stays empty for typed and
// clipboard values.
ExpectedDigest Md5(const std::string& hex, std::string list = {}) { return {{Algorithm::Md5, hex}, std::move(list)}; }
ExpectedDigest Sha256(const std::string& hex, std::string list = {}) { return {{Algorithm::Sha256, hex}, std::move(list)}; }

const Digests kOfAbc = {{Algorithm::Md5, kAbc}, {Algorithm::Sha256, kSha256}};

// What the core reads for the check of a file, once: the lists beside it,
// and its content where it is small enough to be a list itself.
struct ReadForCheck {
  // The checksum lists found beside the file.
  Beside beside;
  // The file's own bytes when ReadSmallFile returns them within kChecksumFileLimit; nullopt for a
  // text, or when it returns anything else.
  std::optional<std::string> content;
};

ReadForCheck ReadFor(const Subject& subject) {
  // A text has no folder and no content to read, so both stay empty.
  if (!subject.file) return {};
  SmallFile content = ReadSmallFile(subject.FilePath(), kChecksumFileLimit);
  // get_if yields null unless the variant holds the bytes, so a file too big or unreadable leaves
  // content empty.
  std::string* bytes = std::get_if<std::string>(&content);
  return {ReadBeside(subject.FilePath()), bytes ? std::optional(std::move(*bytes)) : std::nullopt};
}

// Reads the lists beside the subject and lets FindExpectation choose; the content read alongside
// is dropped.
std::optional<Expectation> Find(const Subject& subject, const ExpectationInputs& inputs) {
  return FindExpectation(subject, inputs, ReadFor(subject).beside);
}

// A verdict and its words, as the result box shows them.
struct Judged {
  Agreement agreement;
  std::string headline;
  std::string description;
};

// Rereads the subject, then judges with a typed fallback that points into `read`; the pointers
// stay valid because Judge and ForVerdict both run before `read` goes out of scope.
Judged JudgeRead(const Digests& digests, const Subject& subject, const std::optional<Expectation>& expected) {
  const ReadForCheck read = ReadFor(subject);
  const Verdict verdict =
      Judge(digests, subject, expected, {Source::Typed, &read.beside, read.content ? &*read.content : nullptr});
  words::VerdictWords said = words::ForVerdict(subject, verdict);
  return {verdict.agreement, std::move(said.headline), std::move(said.description)};
}

// What the expectation could not use, in words.
std::string Problem(const std::optional<Expectation>& expected) {
  // Empty when there is no expectation or it had nothing it could not use.
  return expected && expected->problem ? words::ForFinding(*expected->problem) : std::string();
}

// A typed expectation with no digests at all, only a Value finding holding `problem`, as when the
// typed text could not be read as a digest.
Expectation Unreadable(ValueProblem problem) {
  return {Source::Typed, {}, Finding{.kind = Finding::Kind::Value, .problem = std::move(problem)}, {}};
}

TEST(Judge, SaysWhatTheDigestIsOfAndWhatItWasComparedWith) {
  // The fields are whether it is a file, its text or path in CP936 bytes, and the count of bytes
  // digested.
  const Subject text{false, "abc", 3};
  Judged verdict = JudgeRead(kOfAbc, text, std::nullopt);
  EXPECT_EQ(verdict.agreement, Agreement::Unchecked);
  // With no expectation nothing is compared: Unchecked, and the words say only what was digested
  // and its GBK byte count.
  EXPECT_EQ(verdict.description, "文字“abc”（3 个 GBK 字节）的 MD5 摘要");

  verdict = JudgeRead(kOfAbc, text, Expecting(Source::Typed, {Md5(kAbc)}));
  EXPECT_EQ(verdict.agreement, Agreement::Match);
  EXPECT_TRUE(Says(verdict.description, "✓ MD5 与输入的预期值一致"));

  // Subjects hold CP936 bytes, so the UTF-8 path is converted here and must come back as UTF-8 in
  // the words.
  const Subject file{true, cp936::FromUtf8("/下载/a.iso"), 12};
  verdict = JudgeRead(kOfAbc, file, Expecting(Source::ChecksumFile, {Md5(kOther, "/下载/MD5SUMS")}));
  EXPECT_EQ(verdict.agreement, Agreement::Mismatch);
  EXPECT_TRUE(Says(verdict.description, "文件 /下载/a.iso（12 字节）"));
  EXPECT_TRUE(Says(verdict.description, "校验文件 /下载/MD5SUMS"));
  EXPECT_TRUE(Says(verdict.description, "预期为 " + kOther));

  verdict = JudgeRead(kOfAbc, file, Expecting(Source::Clipboard, {Md5(kOther)}));
  EXPECT_TRUE(Says(verdict.description, "剪贴板"));
}

// Agreement is Match only when every expected digest matches, Mismatch when none does, and
// Conflict when some match and some do not.
TEST(Judge, NamesTheAlgorithmAndAgreesOnlyWhenEveryDigestDoes) {
  const Subject file{true, "/d/a.iso", 3};
  // Sixty-four zeros: a well-formed SHA-256 that is not kSha256.
  const std::string wrong256(64, '0');
  const struct {
    std::vector<ExpectedDigest> expected;
    Agreement agreement;
    std::vector<std::string> said;
  } cases[] = {
      {{Sha256(kSha256, "/d/SHA256SUMS")}, Agreement::Match, {"✓ SHA-256 与校验文件 /d/SHA256SUMS 一致"}},
      {{Sha256(wrong256, "/d/SHA256SUMS")}, Agreement::Mismatch, {"✗ SHA-256", "预期为 " + wrong256, "实为 " + kSha256}},
      {{Md5(kAbc, "/d/MD5SUMS"), Sha256(kSha256, "/d/SHA256SUMS")}, Agreement::Match,
       {"✓ MD5 与校验文件 /d/MD5SUMS 一致", "✓ SHA-256 与校验文件 /d/SHA256SUMS 一致"}},
      {{Md5(kAbc, "/d/MD5SUMS"), Sha256(wrong256, "/d/SHA256SUMS")}, Agreement::Conflict,
       {"✓ MD5 与校验文件 /d/MD5SUMS 一致", "✗ SHA-256"}},
      {{Md5(kOther, "/d/MD5SUMS"), Sha256(wrong256, "/d/SHA256SUMS")}, Agreement::Mismatch,
       {"✗ MD5 与校验文件 /d/MD5SUMS 不一致", "✗ SHA-256"}},
  };
  for (const auto& c : cases) {
    const Judged verdict = JudgeRead(kOfAbc, file, Expecting(Source::ChecksumFile, c.expected));
    EXPECT_EQ(verdict.agreement, c.agreement) << verdict.description;
    for (const std::string& part : c.said) EXPECT_TRUE(Says(verdict.description, part)) << verdict.description;
  }
}

TEST(Judge, WhatCannotBeCheckedSaysWhyWithoutAMark) {
  const Subject text{false, "abc", 3};
  // 31 digits fits no algorithm, so the verdict is Unknown and the words give the digit count as
  // the reason.
  const Judged verdict = JudgeRead(kOfAbc, text, Unreadable({ValueProblem::Kind::DigitCount, {}, Algorithm::Md5, 31}));
  EXPECT_EQ(verdict.agreement, Agreement::Unknown);
  EXPECT_TRUE(Says(verdict.description, "输入的值无法核对：有 31 位十六进制数字")) << verdict.description;
}

// A fixture per test with its own folder named by process id, holding a.iso with the three bytes
// "abc"; the destructor removes the folder and everything written into it.
class Folder : public ::testing::Test {
 protected:
  Folder() {
    dir_ = fs::temp_directory_path() / ("corvane-expect-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    std::ofstream(dir_ / "a.iso") << "abc";
  }
  ~Folder() override { fs::remove_all(dir_); }
  // Text-mode writes that replace any earlier file of that name.
  void Write(const std::string& name, const std::string& content) { std::ofstream(dir_ / name) << content; }
  // The subject for a.iso: a file, its full path, three bytes.
  Subject File() const { return {true, (dir_ / "a.iso").string(), 3}; }
  fs::path dir_;
};

// The order searched is typed value, then lists beside the file, then the clipboard; a typed text
// that is no digest still wins, carrying its problem.
TEST_F(Folder, TakesTheFirstSourceThatHoldsADigest) {
  Write("MD5SUMS", kAbc + "  a.iso\n");
  const Subject text{false, "abc", 3};
  // Widening each char is enough because hex digits are ASCII.
  const std::u16string other(kOther.begin(), kOther.end());
  const struct {
    const char* what;
    Subject subject;
    ExpectationInputs inputs;
    std::optional<Source> source;
    // Only the case that expects a problem sets this.
    bool problem = false;
  } cases[] = {
      {"typed first", File(), {other, other}, Source::Typed},
      {"a typed text that is no digest says why", File(), {u"not a digest", std::nullopt}, Source::Typed, true},
      {"the list before the clipboard", File(), {std::nullopt, other}, Source::ChecksumFile},
      {"the clipboard for a text", text, {std::nullopt, other}, Source::Clipboard},
      {"a clipboard line naming the text", text, {std::nullopt, other + u"  -"}, Source::Clipboard},
      {"a clipboard line naming a file", text, {std::nullopt, other + u"  abc"}, std::nullopt},
      {"a clipboard that is no digest says nothing", text, {std::nullopt, u"hello"}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto found = Find(c.subject, c.inputs);
    EXPECT_EQ(found ? std::optional(found->source) : std::nullopt, c.source) << c.what;
    if (found) {
      EXPECT_EQ(found->problem.has_value(), c.problem) << c.what;
    }
  }
  // 70,000 trailing spaces push the clipboard over 64 KiB, so it is not read even though it starts
  // with a digest.
  const std::u16string long_clipboard = other + std::u16string(70000, u' ');
  EXPECT_FALSE(Find(text, {std::nullopt, long_clipboard})) << "a clipboard over 64 KiB is not read";
  // Removed so the clipboard line is the only source left for a.iso.
  fs::remove(dir_ / "MD5SUMS");
  const std::u16string line = other + u"  a.iso";
  EXPECT_EQ(Find(File(), {std::nullopt, line})->digests.at(0).digest.hex, kOther) << "a line naming the file";
  EXPECT_FALSE(Find(File(), {std::nullopt, other + u"  b.iso"})) << "a line naming another file";
}

// A mirror lists MD5, SHA-1 and SHA-512 side by side: every list speaks for
// the file, so each is checked, and the words name each list.
TEST_F(Folder, SeveralListsEachGiveTheirDigest) {
  // Each list is written in the two-space form, one line naming a.iso.
  const std::string sha1 = "a9993e364706816aba3e25717850c26c9cd0d89d";
  const std::string sha512 = HexDigest(Algorithm::Sha512, "abc");
  Write("MD5SUMS", kAbc + "  a.iso\n");
  Write("SHA1SUMS", sha1 + "  a.iso\n");
  Write("SHA512SUMS", sha512 + "  a.iso\n");
  // Digests come back in the order MD5, SHA-1, SHA-512, each with its list's path and name.
  const auto found = Find(File(), {});
  ASSERT_TRUE(found);
  ASSERT_EQ(found->digests.size(), 3u);
  EXPECT_EQ(found->digests[0].digest, (WrittenDigest{Algorithm::Md5, kAbc}));
  EXPECT_EQ(found->digests[1].digest, (WrittenDigest{Algorithm::Sha1, sha1}));
  EXPECT_EQ(found->digests[2].digest, (WrittenDigest{Algorithm::Sha512, sha512}));
  EXPECT_TRUE(Says(found->digests[2].list_path, "SHA512SUMS"));
  EXPECT_EQ(found->digests[2].list_name, "SHA512SUMS");
  // MD5 is listed above but absent here; only SHA-1 and SHA-512 are named as wanted.
  EXPECT_EQ(AlgorithmsWanted(found), (std::vector{Algorithm::Sha1, Algorithm::Sha512}));
}

TEST_F(Folder, AListThatNamesTheFileTwiceDifferentlySaysSo) {
  // One list, two different SHA-256 lines for the same file: neither is taken, and the finding
  // names the duplicate.
  Write("SHA256SUMS", kSha256 + "  a.iso\n" + std::string(64, 'f') + "  a.iso\n");
  const auto found = Find(File(), {});
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->digests.empty());
  EXPECT_TRUE(Says(Problem(found), "两个不同的摘要")) << Problem(found);
  EXPECT_EQ(JudgeRead(kOfAbc, File(), found).agreement, Agreement::Unknown);
  const std::u16string typed(kAbc.begin(), kAbc.end());
  // A typed value that matches decides the verdict, while the words still report the list's two
  // digests.
  const Judged verdict = JudgeRead(kOfAbc, File(), Find(File(), {typed}));
  EXPECT_EQ(verdict.agreement, Agreement::Match) << "the typed value speaks; the list says nothing sure";
  EXPECT_TRUE(Says(verdict.description, "SHA256SUMS 为这个文件列出了两个不同的摘要。")) << verdict.description;
}

// A typed MD5 that misses, beside a SHA256SUMS that lists the file: the
// SHA-256 is computed too; the two disagree, and the verdict says so.
TEST_F(Folder, AValueTypedForAnotherAlgorithmThanTheListSaysWhatTheListSays) {
  // The list's SHA-256 is right while the typed MD5 is not, so the two sources disagree.
  Write("SHA256SUMS", kSha256 + "  a.iso\n");
  const std::u16string typed(kOther.begin(), kOther.end());
  const auto found = Find(File(), {typed});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->source, Source::Typed);
  // The SHA-256 is asked for because the list beside the file holds it, even though the typed
  // value is the expectation.
  EXPECT_EQ(AlgorithmsWanted(found), std::vector{Algorithm::Sha256});
  const Judged verdict = JudgeRead(kOfAbc, File(), found);
  EXPECT_EQ(verdict.agreement, Agreement::Conflict);
  EXPECT_TRUE(Says(verdict.description, "✗ MD5 与输入的预期值不一致")) << verdict.description;
  EXPECT_TRUE(Says(verdict.description, "✓ SHA-256 与校验文件 " + (dir_ / "SHA256SUMS").string() + " 一致，值为 " + kSha256))
      << verdict.description;
  // The headline names the failing source first, then the one that agrees.
  EXPECT_EQ(verdict.headline, "矛盾：MD5 与输入的值不符，SHA-256 与 SHA256SUMS 相符");
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// ---- Every source that speaks for the file is weighed

const Digests kAllOfAbc = {{Algorithm::Md5, kAbc}, {Algorithm::Sha256, kSha256}};

// Every source found is judged: any mismatch beside a match gives Conflict, and the headline puts
// what fails before what agrees.
TEST_F(Folder, SourcesThatDisagreeGiveAConflictNotAClearTick) {
  const std::string wrong256(64, 'e');
  const std::u16string typed_md5(kAbc.begin(), kAbc.end());
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> lists;  // name, content
    std::optional<std::u16string> typed;
    Agreement agreement;
    std::string headline;
  } cases[] = {
      {"a typed MD5 that agrees while SHA256SUMS says the file is corrupt", {{"SHA256SUMS", wrong256 + "  a.iso\n"}},
       typed_md5, Agreement::Conflict, "矛盾：SHA-256 与 SHA256SUMS 不符，MD5 与输入的值相符"},
      {"two lists of one algorithm that disagree", {{"a.iso.md5", kAbc + "\n"}, {"MD5SUMS", kOther + "  a.iso\n"}},
       std::nullopt, Agreement::Conflict, "矛盾：MD5 与 MD5SUMS 不符，MD5 与 a.iso.md5 相符"},
      {"every source agrees", {{"a.iso.md5", kAbc + "\n"}, {"SHA256SUMS", kSha256 + "  a.iso\n"}}, typed_md5,
       Agreement::Match, "一致：MD5 与输入的值、MD5 与 a.iso.md5、SHA-256 与 SHA256SUMS 相符"},
      {"every source disagrees", {{"MD5SUMS", kOther + "  a.iso\n"}, {"SHA256SUMS", wrong256 + "  a.iso\n"}},
       std::nullopt, Agreement::Mismatch, "不一致：MD5 与 MD5SUMS、SHA-256 与 SHA256SUMS 不符"},
  };
  for (const auto& c : cases) {
    // Clears the lists left by the previous case, keeping only a.iso.
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename() != "a.iso") fs::remove(entry.path());
    for (const auto& [name, content] : c.lists) Write(name, content);
    const Beside beside = ReadBeside(File().FilePath());
    // The lists are read once here and handed to FindExpectation with the case's typed value and
    // no clipboard.
    const Judged verdict = JudgeRead(kAllOfAbc, File(), FindExpectation(File(), {c.typed}, beside));
    EXPECT_EQ(verdict.agreement, c.agreement) << c.what << "\n" << verdict.description;
    EXPECT_EQ(verdict.headline, c.headline) << c.what;
  }
}

// What was copied last may be of another file: the clipboard confirms a
// digest, and says nothing worse than that it differs.
TEST_F(Folder, TheClipboardConfirmsButNeverCondemns) {
  // A right clipboard value gives Match; a wrong one is set aside as Unchecked with an empty
  // headline and no cross, since it may belong to another file.
  const std::u16string right(kAbc.begin(), kAbc.end()), wrong(kOther.begin(), kOther.end());
  Judged verdict = JudgeRead(kAllOfAbc, File(), Find(File(), {std::nullopt, right}));
  EXPECT_EQ(verdict.agreement, Agreement::Match);
  EXPECT_EQ(verdict.headline, "一致：MD5 与剪贴板中的值相符");
  verdict = JudgeRead(kAllOfAbc, File(), Find(File(), {std::nullopt, wrong}));
  EXPECT_EQ(verdict.agreement, Agreement::Unchecked) << verdict.description;
  EXPECT_EQ(verdict.headline, "");
  EXPECT_TRUE(Says(verdict.description, "剪贴板中的 MD5 值与这个文件的不同，未作为预期值。")) << verdict.description;
  EXPECT_FALSE(Says(verdict.description, "✗")) << verdict.description;

  // A checksum list digested itself, with an old value on the clipboard that it does not list.
  Write("SHA256SUMS", kSha256 + "  ubuntu.iso\n");
  // The list digested as a subject; the size 80 is given and not measured.
  const Subject list{true, (dir_ / "SHA256SUMS").string(), 80};
  verdict = JudgeRead(kAllOfAbc, list, Find(list, {std::nullopt, wrong}));
  EXPECT_EQ(verdict.agreement, Agreement::Unchecked);
  EXPECT_FALSE(Says(verdict.description, "校验文件 SHA256SUMS 本身")) << verdict.description;
  // One it lists: computed, so said.
  const std::u16string listed(kSha256.begin(), kSha256.end());
  // Digests of the list that match nothing, so only the listed value can make a note.
  const Digests of_list = {{Algorithm::Md5, kOther}, {Algorithm::Sha256, std::string(64, '1')}};
  verdict = JudgeRead(of_list, list, Find(list, {std::nullopt, listed}));
  EXPECT_EQ(verdict.agreement, Agreement::Unchecked);
  // A clipboard value the list names for another file gives a note, not a match or a mismatch.
  EXPECT_TRUE(Says(verdict.description, "你计算的是校验文件 SHA256SUMS 本身；预期值与其中“ubuntu.iso”的摘要一致"))
      << verdict.description;
}

// A line on the clipboard is this file's only where it names this file as a
// list would: not a file of the same name in another folder; and a value
// that is no digest (a UUID) is none.
TEST_F(Folder, AClipboardLineForAnotherFileIsNoExpectation) {
  // Each clipboard text and whether it should count for a.iso: bare and ./ names, and a name
  // differing only in case while no such file exists, count; other folders, Windows paths, a
  // BSD-style line with a folder, and UUIDs in either form do not.
  const std::u16string hex(kAbc.begin(), kAbc.end());
  const struct {
    std::u16string clipboard;
    bool expected;
  } cases[] = {
      {hex + u"  a.iso", true},
      {hex + u"  ./a.iso", true},
      {hex + u"  A.ISO", true},  // as a list names it, where no file is named A.ISO
      {hex + u"  sub\\a.iso", false},
      {hex + u" *C:\\elsewhere\\a.iso", false},
      {hex + u"  /elsewhere/a.iso", false},
      {u"MD5 (sub/a.iso) = " + hex, false},
      {u"123e4567-e89b-12d3-a456-426614174000", false},
      {u"{123E4567-E89B-12D3-A456-426614174000}", false},
  };
  for (const auto& c : cases) {
    const auto found = Find(File(), {std::nullopt, c.clipboard});
    EXPECT_EQ(found.has_value(), c.expected) << unicode::Utf16ToUtf8(c.clipboard);
  }
  // Once A.ISO exists as a file of its own, the case-insensitive match no longer applies.
  Write("A.ISO", "another file");
  EXPECT_FALSE(Find(File(), {std::nullopt, hex + u"  A.ISO"})) << "A.ISO is a file of its own";
  // The full path of a.iso names it exactly, so that line counts.
  const std::u16string absolute = hex + u"  " + unicode::Utf8ToUtf16((dir_ / "a.iso").string());
  EXPECT_TRUE(Find(File(), {std::nullopt, absolute})) << "the file's own path";
}

// The headline is short, the verdict first, and names a list by its name.
TEST(Headline, SaysTheVerdictFirstAndNamesAListByItsName) {
  // The headline is empty without an expectation; otherwise it opens with the verdict and names a
  // list by its file name, not its path.
  const Subject file{true, "/下载/a.iso", 3};
  const struct {
    std::optional<Expectation> expected;
    std::string headline;
  } cases[] = {
      {std::nullopt, ""},
      {Expecting(Source::ChecksumFile, {{{Algorithm::Md5, kAbc}, "/下载/MD5SUMS", "MD5SUMS"}}), "一致：MD5 与 MD5SUMS 相符"},
      {Expecting(Source::ChecksumFile, {{{Algorithm::Sha256, std::string(64, '0')}, "/下载/SHA256SUMS", "SHA256SUMS"}}),
       "不一致：SHA-256 与 SHA256SUMS 不符"},
      {Expecting(Source::Typed, {Md5(kAbc)}), "一致：MD5 与输入的值相符"},
      {Unreadable({ValueProblem::Kind::DigitCount, {}, Algorithm::Md5, 31}),
       "无法核对：有 31 位十六进制数字，不是 MD5（32 位）、SHA-1（40 位）、SHA-256（64 位）、SHA-384（96 位）或 SHA-512（128 位）的摘要"},
  };
  for (const auto& c : cases) EXPECT_EQ(JudgeRead(kOfAbc, file, c.expected).headline, c.headline);
}

// A SHA-256 tick also shows its value, since the box shows only the MD5.
TEST(Judge, ATickBesideTheMd5ShowsTheOtherDigestItRefersTo) {
  const Subject file{true, "/d/a.iso", 3};
  const Judged verdict = JudgeRead(kOfAbc, file, Expecting(Source::ChecksumFile, {Sha256(kSha256, "/d/SHA256SUMS")}));
  EXPECT_TRUE(Says(verdict.description, "✓ SHA-256 与校验文件 /d/SHA256SUMS 一致，值为 " + kSha256));
  const Judged md5 = JudgeRead(kOfAbc, file, Expecting(Source::ChecksumFile, {Md5(kAbc, "/d/MD5SUMS")}));
  EXPECT_FALSE(Says(md5.description, "值为")) << "the box shows the MD5 itself";
}

}  // namespace
}  // namespace corvane
