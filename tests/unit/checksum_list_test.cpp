// Checksum lists as publishers write them: the sum tools' and BSD's lines in
// every algorithm, lists in UTF-8 or GBK, and the lists beside a file.

#include "runtime/check/checksum_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/check/checksum_lookup.h"
#include "runtime/core/read_beside.h"
#include "runtime/check/list_names.h"
#include "runtime/hash/hasher.h"
#include "runtime/words/check_words.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// The digests of "abc" (RFC 1321, FIPS 180-2).
const std::string kMd5 = "900150983cd24fb0d6963f7d28e17f72";
const std::string kSha1 = "a9993e364706816aba3e25717850c26c9cd0d89d";
const std::string kSha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
const std::string kSha512 =
    "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd"
    "454d4423643ce80e2a9ac94fa54ca49f";
// The MD5 of the empty input: a second valid digest, so that a name listed with both it and kMd5
// contradicts itself, and so that another file's line holds a real digest.
const std::string kEmpty = "d41d8cd98f00b204e9800998ecf8427e";

// Builds the digest a list should yield from an MD5 line, so that the cases below can compare
// whole WrittenDigest values.
WrittenDigest Md5(const std::string& hex) { return {Algorithm::Md5, hex}; }

TEST(ParseChecksumLine, ReadsTheSumToolsAndBsdLinesStrictly) {
  // Each case gives a line, the name it must yield (nullopt when it must be refused), the
  // algorithm it must carry, and the algorithm the list's own name declares, if any.
  const struct {
    std::string line;
    std::optional<std::string> name;  // nullopt: not a checksum line
    Algorithm algorithm = Algorithm::Md5;
    // With a declared algorithm, a bare sum-tool line must fit it, so a 64-hex digest in an MD5
    // list is refused; a BSD line's tag decides for itself, even in an MD5 list.
    std::optional<Algorithm> list = std::nullopt;
  } cases[] = {
      {kMd5 + "  abc.txt", "abc.txt"},
      {kMd5 + " *abc.txt", "abc.txt"},
      {kMd5 + "  my file 计算.iso", "my file 计算.iso"},
      {kMd5 + "  ./sub/abc.txt", "./sub/abc.txt"},
      {"\\" + kMd5 + "  back\\\\slash\\nnew line", "back\\slash\nnew line"},
      {"MD5 (abc.txt) = " + kMd5, "abc.txt"},
      {"MD5 (name (with) parens) = " + kMd5, "name (with) parens"},
      {"\\MD5 (a\\\\b) = " + kMd5, "a\\b"},
      {kSha1 + "  abc.txt", "abc.txt", Algorithm::Sha1},
      {kSha256 + " *abc.txt", "abc.txt", Algorithm::Sha256},
      {kSha512 + "  abc.txt", "abc.txt", Algorithm::Sha512},
      {"SHA256 (abc.txt) = " + kSha256, "abc.txt", Algorithm::Sha256},
      {"SHA1 (abc.txt) = " + kSha1, "abc.txt", Algorithm::Sha1},
      {"SHA512 (abc.txt) = " + kSha512, "abc.txt", Algorithm::Sha512},
      {"SHA256 (abc.txt) = " + kSha256, "abc.txt", Algorithm::Sha256, Algorithm::Md5},  // the tag says it
      {kSha256 + "  abc.txt", "abc.txt", Algorithm::Sha256, Algorithm::Sha256},
      {kSha256 + "  abc.txt", std::nullopt, Algorithm::Sha256, Algorithm::Md5},  // a list of MD5s
      {kMd5 + " abc.txt", std::nullopt},
      {kMd5 + "  ", std::nullopt},
      {kMd5.substr(1) + "  abc.txt", std::nullopt},
      {"SHA1 (abc.txt) = " + kMd5, std::nullopt},
      {"SHA3 (abc.txt) = " + kSha256, std::nullopt},
      {"MD5 (abc.txt) " + kMd5, std::nullopt},
      {"MD5 (abc.txt) = " + kMd5 + "0", std::nullopt},
      {"\\" + kMd5 + "  bad\\escape", std::nullopt},
      {"# a comment", std::nullopt},
  };
  // The cases pin the strict rules: digest and name must be split by two spaces or a space and a
  // star, a digest one hex digit short or long fails, a BSD tag must agree with the digest's
  // length, and a leading backslash turns on escapes, where only an escaped backslash and \n are
  // accepted.
  for (const auto& c : cases) {
    const auto line = ParseChecksumLine(c.line, c.list);
    // ASSERT, not EXPECT: when the two sides disagree, c.name may be empty and the dereference
    // below would be undefined.
    ASSERT_EQ(line.has_value(), c.name.has_value()) << c.line;
    if (!line) continue;
    EXPECT_EQ(line->name, *c.name) << c.line;
    EXPECT_EQ(line->digest.algorithm, c.algorithm) << c.line;
  }
}

// Lines split on LF with an optional CR before it; a UTF-8 mark is dropped, and GBK or UTF-16 text
// comes out as UTF-8.
TEST(ChecksumFileLines, ReadsUtf8OrGbkWithLfOrCrlf) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(ChecksumFileLines("a\nb\r\nc"), (Lines{"a", "b", "c"}));
  EXPECT_EQ(ChecksumFileLines("\xEF\xBB\xBF计算\r\n"), (Lines{"计算"}));
  EXPECT_EQ(ChecksumFileLines("\xBC\xC6\xCB\xE3.txt\r\n"), (Lines{"计算.txt"})) << "GBK, as Chinese Windows writes it";
  // The length is given because the bytes hold NULs, which would end the string early: 2 bytes of
  // mark, then a, CR and LF at 2 bytes each, then one 2-byte unit, 10 in all.
  EXPECT_EQ(ChecksumFileLines(std::string("\xFF\xFE" "a\0\r\0\n\0\xA1\x8B", 10)), (Lines{"a", "计"}))
      << "UTF-16LE with its mark, as Windows PowerShell 5 writes with >";
  EXPECT_EQ(ChecksumFileLines(std::string("\xFE\xFF\0a\0\n\0b", 8)), (Lines{"a", "b"})) << "UTF-16BE with its mark";
  // With no mark, these 8 bytes are still read as the four UTF-16LE units a, b, LF and c.
  EXPECT_EQ(ChecksumFileLines(std::string("a\0b\0\n\0c\0", 8)), (Lines{"ab", "c"})) << "UTF-16LE without a mark";
}

// The file /data/计算 文件.iso, listed by a checksum file in /data.
NameMatcher Matcher(bool fold_case = false) { return {"/data", "/data/计算 文件.iso", fold_case}; }

TEST(ListingFor, FindsTheFileInEveryFormAndNothingElse) {
  const std::string gbk_name = "\xBC\xC6\xCB\xE3 \xCE\xC4\xBC\xFE.iso";  // 计算 文件.iso in GBK
  using Digests = std::vector<WrittenDigest>;
  // Each case gives the list's text and the digests the file must get from it.
  const struct {
    const char* what;
    std::string content;
    Digests digests;
    // A conflict is one name given two different digests in one algorithm; then no digest is given
    // at all, while the same digest written twice counts once.
    bool conflict = false;
    // alone marks the file's own list, the only kind in which a line holding just a digest stands
    // for the file, and only when that line is the only one and fits the declared algorithm.
    bool alone = false;
    // The algorithm the list's name declares. Unlike ParseChecksumLine, ListingFor accepts a
    // single space between digest and name.
    std::optional<Algorithm> list = std::nullopt;
  } cases[] = {
      {"md5sum text line", kMd5 + "  计算 文件.iso\n", {Md5(kMd5)}},
      {"md5sum binary line among others", kEmpty + "  other\n" + kMd5 + " *计算 文件.iso\n", {Md5(kMd5)}},
      {"BSD line", "MD5 (计算 文件.iso) = " + kMd5 + "\n", {Md5(kMd5)}},
      {"CRLF", kEmpty + "  other\r\n" + kMd5 + "  计算 文件.iso\r\n", {Md5(kMd5)}},
      {"GBK file", kMd5 + "  " + gbk_name + "\r\n", {Md5(kMd5)}},
      {"./ name", kMd5 + "  ./计算 文件.iso\n", {Md5(kMd5)}},
      {"relative folder", kMd5 + "  sub/../计算 文件.iso\n", {Md5(kMd5)}},
      {"name not listed", kMd5 + "  other.iso\n", {}},
      {"file in another folder", kMd5 + "  sub/计算 文件.iso\n", {}},
      {"listed twice, differently", kMd5 + "  计算 文件.iso\n" + kEmpty + "  计算 文件.iso\n", {}, true},
      {"listed twice, alike", kMd5 + "  计算 文件.iso\n" + kMd5 + " *计算 文件.iso\n", {Md5(kMd5)}},
      {"a malformed line is passed over", "garbage line\n" + kMd5 + "  计算 文件.iso\n", {Md5(kMd5)}},
      {"one space, as BSD's `md5 -r` writes it", kMd5 + " 计算 文件.iso\n", {Md5(kMd5)}},
      {"malformed only", kMd5 + "计算 文件.iso\n" + kMd5.substr(1) + "  计算 文件.iso\n", {}},
      {"case differs on Linux", kMd5 + "  计算 文件.ISO\n", {}},
      {"NAME.md5 with a bare digest", kMd5 + "\n", {Md5(kMd5)}, false, true, Algorithm::Md5},
      {"NAME.sha256 with a bare digest", kSha256 + "\n", {{Algorithm::Sha256, kSha256}}, false, true, Algorithm::Sha256},
      {"NAME.sha256 with an MD5 in it", kMd5 + "\n", {}, false, true, Algorithm::Sha256},
      {"a bare digest in a list", kMd5 + "\n", {}},
      {"NAME.md5 naming another file", kMd5 + "  other.iso\n", {}, false, true},
      {"NAME.md5 with two bare digests", kMd5 + "\n" + kEmpty + "\n", {}, false, true},
      {"SHA256SUMS", kSha256 + "  计算 文件.iso\n", {{Algorithm::Sha256, kSha256}}, false, false, Algorithm::Sha256},
      {"a mixed BSD list",
       "MD5 (计算 文件.iso) = " + kMd5 + "\nSHA256 (计算 文件.iso) = " + kSha256 + "\nSHA1 (other) = " + kSha1 + "\n",
       {Md5(kMd5), {Algorithm::Sha256, kSha256}}},
      {"a mixed list naming it twice in one algorithm",
       "SHA256 (计算 文件.iso) = " + kSha256 + "\nSHA256 (计算 文件.iso) = " + std::string(64, '0') + "\n", {}, true},
  };
  for (const auto& c : cases) {
    // Matcher() is given no folder and compares with case, so a name in other capitals matches
    // nothing here.
    const Listing listing = ListingFor(c.content, Matcher(), c.list, c.alone);
    // Comparing whole vectors also pins the order of the digests: in the mixed BSD list, MD5 comes
    // before SHA-256, as their lines do.
    EXPECT_EQ(listing.digests, c.digests) << c.what;
    EXPECT_EQ(listing.conflict, c.conflict) << c.what;
  }
}

// A list made where names compare without case, read where they do not: the
// file's name in other capitals is the file, unless a file has it as written.
TEST(NameMatcher, SaysHowAListedNameStandsToTheFile) {
  // The folder holds both OTHER.iso and other.iso, and a name with a backslash in it. This decides
  // whether a listed name is another real file or the file written another way.
  const std::vector<std::string> folder = {"file.iso", "OTHER.iso", "other.iso", "a\\b.iso"};
  const NameMatcher linux_matcher{"/d", "/d/file.iso", false, folder};
  // Without the folder's names, no name in other capitals can be claimed as the file, since
  // another file might bear it.
  const NameMatcher unknown_folder{"/d", "/d/file.iso", false};
  // fold_case compares without case, so a name in other capitals is the file itself, and a
  // backslash separates folders.
  const NameMatcher windows{"C:/d", "C:/d/file.iso", true};
  const struct {
    const NameMatcher* matcher;
    const char* listed;
    NameMatch match;
  } cases[] = {
      {&linux_matcher, "file.iso", NameMatch::Same},
      {&linux_matcher, "./file.iso", NameMatch::Same},
      {&linux_matcher, ".\\file.iso", NameMatch::Same},
      {&linux_matcher, "FILE.ISO", NameMatch::OtherCase},
      {&linux_matcher, ".\\File.iso", NameMatch::OtherCase},
      {&unknown_folder, "FILE.ISO", NameMatch::None},
      {&linux_matcher, "sub/file.iso", NameMatch::OtherFolder},
      {&linux_matcher, "/elsewhere/file.iso", NameMatch::OtherFolder},
      {&linux_matcher, "sub/FILE.ISO", NameMatch::None},
      {&linux_matcher, "other.iso", NameMatch::None},
      {&linux_matcher, "file.iso.md5", NameMatch::None},
      {&windows, "FILE.ISO", NameMatch::Same},
      {&windows, ".\\File.Iso", NameMatch::Same},
      {&windows, "sub\\file.iso", NameMatch::OtherFolder},
  };
  for (const auto& c : cases) EXPECT_EQ(c.matcher->Match(c.listed), c.match) << c.listed;
  const NameMatcher other{"/d", "/d/other.iso", false, folder};
  EXPECT_EQ(other.Match("OTHER.iso"), NameMatch::None) << "the folder holds OTHER.iso: it is that file";
  const NameMatcher backslash{"/d", "/d/b.iso", false, folder};
  EXPECT_EQ(backslash.Match("a\\b.iso"), NameMatch::None) << "a file named a\\b.iso is that file";
}

TEST(ListingFor, SaysWhatItCannotUse) {
  const NameMatcher matcher{"/data", "/data/file.iso", false, {"file.iso"}};
  // own marks the file's own list. note is a piece of the note's wording as the user reads it.
  // unusable marks a list that cannot be used at all, as against one whose line only names
  // something else.
  const struct {
    const char* what;
    std::string content;
    std::optional<Algorithm> list;
    bool own;
    std::string note;
    // The RIPEMD-160 case has a digest of SHA-1's length, and its tag still wins, so it is not
    // read as a SHA-1.
    bool unusable;
  } cases[] = {
      {"a SHA-256 in MD5SUMS", kSha256 + "  file.iso\n", Algorithm::Md5, false, "标明是 MD5，却有 64 位", true},
      {"an algorithm Corvane does not compute", "BLAKE2b (file.iso) = " + kSha512 + "\n", std::nullopt, false,
       "是 BLAKE2b 摘要，Corvane 不计算这种算法", true},
      {"a RIPEMD-160 of SHA-1's length", "file.iso: RMD160 = " + kSha1 + "\n", std::nullopt, false, "RIPEMD-160", true},
      {"another folder", kMd5 + "  sub/file.iso\n", std::nullopt, false, "“sub/file.iso”在另一个文件夹中", false},
      {"its own list names another file", kMd5 + "  file-2024.iso\n", std::nullopt, true, "列出的是“file-2024.iso”", false},
      {"another case", kMd5 + "  File.ISO\n", std::nullopt, false, "写作“File.ISO”", false},
  };
  for (const auto& c : cases) {
    const Listing listing = ListingFor(c.content, matcher, c.list, c.own);
    // ASSERT, because front() on an empty vector is undefined.
    ASSERT_FALSE(listing.notes.empty()) << c.what;
    // Only a fragment of the rendered note is sought, so the rest of its wording may change
    // without breaking the test.
    const std::string said = words::ForListNote(listing.notes.front());
    EXPECT_NE(said.find(c.note), std::string::npos) << c.what << ": " << said;
    EXPECT_EQ(listing.unusable, c.unusable) << c.what;
    // The matcher's folder holds no File.ISO, so the other-case line still yields its digest
    // beside its note; every other case yields none.
    EXPECT_EQ(listing.digests.empty(), c.unusable || c.note.find("写作") == std::string::npos) << c.what;
  }
}

TEST(ListingFor, ComparesNamesWithoutCaseAsWindowsDoes) {
  const NameMatcher windows{"C:/Data", "C:/Data/File.ISO", true};
  // No folder is given: with fold_case, file.iso and .\FILE.iso both name File.ISO, and CRLF
  // endings are read as well.
  EXPECT_EQ(ListingFor(kMd5 + "  file.iso\r\n", windows, std::nullopt, false).digests, std::vector{Md5(kMd5)});
  EXPECT_EQ(ListingFor(kMd5 + "  .\\FILE.iso\r\n", windows, std::nullopt, false).digests, std::vector{Md5(kMd5)});
}

// Each test gets a folder under the temp directory, named by process id so that runs in separate
// processes do not share it, and removed with all its contents afterwards.
class BesideAFile : public ::testing::Test {
 protected:
  BesideAFile() {
    dir_ = fs::temp_directory_path() / ("corvane-lists-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The content is "abc", so the file's digests are the constants above.
    file_ = Write("下载 file.iso", "abc");
  }
  ~BesideAFile() override { fs::remove_all(dir_); }
  fs::path Write(const std::string& name, const std::string& content) {
    // u8path takes the name as UTF-8, so the name on disk is the one the lists write; binary mode
    // writes the bytes unchanged.
    std::ofstream(dir_ / fs::u8path(name), std::ios::binary) << content;
    return dir_ / fs::u8path(name);
  }
  // The lists that name the file (that list a digest for it, or name it twice).
  std::vector<ListBeside> Lists() const {
    std::vector<ListBeside> lists;
    // The Beside returned is a temporary that lives through the whole loop, so its lists can be
    // moved out.
    for (ListBeside& list : ReadBeside(file_).lists)
      if (list.listing.Names()) lists.push_back(std::move(list));
    return lists;
  }

  fs::path dir_, file_;
};

TEST_F(BesideAFile, NoChecksumFileNoList) { EXPECT_TRUE(Lists().empty()); }

TEST_F(BesideAFile, EachListIsFoundByItsNameInAnyCase) {
  const struct {
    const char* name;
    std::string digest;
    Algorithm algorithm;
  } cases[] = {
      {"下载 file.iso.md5", kMd5, Algorithm::Md5},
      {"下载 file.iso.MD5SUM", kMd5, Algorithm::Md5},
      {"MD5SUMS", kMd5, Algorithm::Md5},
      {"md5sums.TXT", kMd5, Algorithm::Md5},
      {"Md5Sum.txt", kMd5, Algorithm::Md5},
      {"下载 file.iso.sha1", kSha1, Algorithm::Sha1},
      {"下载 file.iso.sha1sum", kSha1, Algorithm::Sha1},
      {"SHA1SUMS", kSha1, Algorithm::Sha1},
      {"下载 file.iso.SHA256", kSha256, Algorithm::Sha256},
      {"下载 file.iso.sha256sum", kSha256, Algorithm::Sha256},
      {"SHA256SUMS", kSha256, Algorithm::Sha256},
      {"sha256sums.txt", kSha256, Algorithm::Sha256},
      {"下载 file.iso.sha512", kSha512, Algorithm::Sha512},
      {"SHA512SUMS.txt", kSha512, Algorithm::Sha512},
      {"CHECKSUM", kSha256, Algorithm::Sha256},
      {"Fedora-Workstation-39-x86_64-CHECKSUM", kSha256, Algorithm::Sha256},
      {"下载 file.iso.sha384", HexDigest(Algorithm::Sha384, "abc"), Algorithm::Sha384},
      {"下载 file.iso.sha256.txt", kSha256, Algorithm::Sha256},
      {"下载 file.iso.DIGESTS", kSha512, Algorithm::Sha512},
      {"SHASUMS256.txt", kSha256, Algorithm::Sha256},
      {"CHECKSUMS.md5", kMd5, Algorithm::Md5},
      {"sha512.sum", kSha512, Algorithm::Sha512},
      {"CHECKSUM.SHA256-FreeBSD-14.0-RELEASE-amd64", kSha256, Algorithm::Sha256},
      {"release_1.2.3_checksums.txt", kSha256, Algorithm::Sha256},
      {"release_1.2.3_SHA256SUMS", kSha256, Algorithm::Sha256},
      {"release-1.2.3.sha256", kSha256, Algorithm::Sha256},
      {"release-1.2.3-SHA-256.txt", kSha256, Algorithm::Sha256},
      {"SHA1", kSha1, Algorithm::Sha1},
  };
  for (const auto& c : cases) {
    // Every list names the file itself, so the list's name alone decides whether it is found and
    // which algorithm it declares.
    const fs::path path = Write(c.name, c.digest + "  下载 file.iso\n");
    const std::vector<ListBeside> lists = Lists();
    ASSERT_EQ(lists.size(), 1u) << c.name;
    EXPECT_EQ(lists[0].listing.digests, (std::vector<WrittenDigest>{{c.algorithm, c.digest}})) << c.name;
    // On Linux the native narrow path is the UTF-8 that u8path was given, so this compares the
    // path as UTF-8.
    EXPECT_EQ(lists[0].path_utf8, path.string()) << c.name;
    // Removing each list keeps exactly one beside the file for the next case, which the size check
    // above relies on.
    fs::remove(path);
  }
}

TEST_F(BesideAFile, AFileWhoseNameSaysNoListIsNotRead) {
  // These names mention a digest or checksum, or share the file's name, but belong to source
  // files, archives, signatures or notes.
  for (const char* name : {"notes.txt", "md5.c", "sha256.py", "下载 file.iso.asc", "README", "checksum.py", "md5-tool.zip"}) {
    const fs::path path = Write(name, kMd5 + "  下载 file.iso\n");
    EXPECT_TRUE(Lists().empty()) << name;
    fs::remove(path);
  }
}

TEST(ListKindOf, ReadsWhatAListsNameSays) {
  const struct {
    const char* name;
    const char* file;
    bool list;
    bool own = false;
    const char* algorithm = nullptr;  // its name as the user reads it
  } cases[] = {
      {"SHA256SUMS", "a.iso", true, false, "SHA-256"},
      {"sha256sum.txt", "a.iso", true, false, "SHA-256"},
      {"SHASUMS256.txt.asc", "a.iso", true, false, "SHA-256"},
      {"SHASUMS.txt", "a.iso", true},
      {"b2sums.txt", "a.iso", true, false, "BLAKE2b"},
      {"CHECKSUMS.md5", "a.iso", true, false, "MD5"},
      {"CHECKSUM", "a.iso", true},
      {"gh_2.40.1_checksums.txt", "a.iso", true},
      {"cmake-3.28.1-SHA-256.txt", "a.iso", true, false, "SHA-256"},
      {"SHA256.sig", "a.iso", true, false, "SHA-256"},
      {"a.iso.sha512", "a.iso", true, true, "SHA-512"},
      {"A.ISO.SHA1", "a.iso", true, true, "SHA-1"},
      {"a.iso.sha256.txt", "a.iso", true, true, "SHA-256"},
      {"a.iso.DIGESTS", "a.iso", true, true},
      {"a.iso.mds", "a.iso", true, true},
      {"a.iso.sha", "a.iso", true, true},
      {"a.iso.CHECKSUM", "a.iso", true, true},
      {"a.iso.asc", "a.iso", false},
      {"a.iso", "a.iso", false},
      {"b.iso.sha256", "a.iso", true, false, "SHA-256"},  // a list of b.iso's, read for what it says of a.iso
      {"notes.txt", "a.iso", false},
      {"sha256.c", "a.iso", false},
  };
  // own means the list's name is the file's name plus an ending, compared without case. Some names
  // are lists with no algorithm they can tell.
  for (const auto& c : cases) {
    const std::optional<ListKind> kind = ListKindOf(c.name, c.file);
    ASSERT_EQ(kind.has_value(), c.list) << c.name;
    if (!kind) continue;
    EXPECT_EQ(kind->own, c.own) << c.name;
    // A missing algorithm is compared as the empty string, so a case with none requires that
    // ListKindOf give none.
    EXPECT_EQ(kind->algorithm ? kind->algorithm->name : std::string(), c.algorithm ? c.algorithm : "") << c.name;
  }
}

TEST_F(BesideAFile, TheFilesOwnListsComeFirst) {
  Write("MD5SUMS", kEmpty + "  下载 file.iso\n");
  Write("下载 file.iso.md5", kMd5 + "  another.iso\n");
  ASSERT_EQ(Lists().size(), 1u) << "its own list names another file";
  // Rewriting empties the file first, so the own list now holds only a bare digest, which counts
  // for the file.
  Write("下载 file.iso.md5", kMd5 + "\n");
  const std::vector<ListBeside> lists = Lists();
  ASSERT_EQ(lists.size(), 2u);
  // The own list comes first, although MD5SUMS was written before it.
  EXPECT_EQ(lists[0].path.filename(), fs::u8path("下载 file.iso.md5"));
  EXPECT_EQ(lists[1].path.filename(), "MD5SUMS");
}

TEST_F(BesideAFile, AListOverSixteenMebibytesIsNotRead) {
  const fs::path list = Write("MD5SUMS", kMd5 + "  下载 file.iso\n");
  // resize_file pads the list with zero bytes up to exactly the limit.
  fs::resize_file(list, kChecksumFileLimit);
  EXPECT_EQ(Lists().size(), 1u) << "at the limit it is read";
  fs::resize_file(list, kChecksumFileLimit + 1);
  EXPECT_TRUE(Lists().empty());
  // too_large gives the list's bare name, not its path.
  EXPECT_EQ(ReadBeside(file_).too_large, std::vector<std::string>{"MD5SUMS"}) << "and the check says so";
}

// The lists are read off the window's thread, where the user may stop the
// digest: nothing more is read once stopped.
TEST_F(BesideAFile, NoListIsReadOnceStopped) {
  Write("MD5SUMS", kMd5 + "  下载 file.iso\n");
  Write("SHA1SUMS", kSha1 + "  下载 file.iso\n");
  int asked = 0;
  // The callback is asked again each time a list is about to be read: asked becomes 1 and then 2,
  // so the second asking stops the reading after one list.
  const Beside beside = ReadBeside(file_, [&] { return ++asked > 1; });
  ASSERT_EQ(beside.lists.size(), 1u) << "the first read, the second not";
  EXPECT_EQ(beside.lists[0].name, "MD5SUMS");
  // Three names: the file and its two lists.
  EXPECT_EQ(beside.folder.size(), 3u) << "the folder's names are known all the same";
}

TEST(Hashers, GiveTheStandardsDigests) {
  EXPECT_EQ(HexDigest(Algorithm::Md5, "abc"), kMd5);
  EXPECT_EQ(HexDigest(Algorithm::Sha1, "abc"), kSha1);
  EXPECT_EQ(HexDigest(Algorithm::Sha256, "abc"), kSha256);
  EXPECT_EQ(HexDigest(Algorithm::Sha512, "abc"), kSha512);
  // The SHA-256 of empty input, so the no-data case is covered too.
  EXPECT_EQ(HexDigest(Algorithm::Sha256, ""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(HexDigest(Algorithm::Sha384, "abc"),
            "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7");
}

}  // namespace
}  // namespace corvane
