// Expected digests as people paste them, good and bad.

#include "runtime/check/written_value.h"

#include <gtest/gtest.h>

#include "runtime/words/check_words.h"

namespace corvane {
namespace {

// Lowercase digests of 32, 40 and 64 hex digits, one per algorithm length.
const std::string kMd5 = "900150983cd24fb0d6963f7d28e17f72";
const std::string kSha1 = "a9993e364706816aba3e25717850c26c9cd0d89d";
const std::string kSha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

// Only ASCII a to z change, so multibyte text passes through unchanged.
std::string Upper(std::string text) {
  for (char& c : text) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return text;
}

// The one value a text gives that names no file.
std::optional<WrittenDigest> OnlyValue(const WrittenValue& value) {
  // nullopt unless there is exactly one found entry and that entry names no file.
  if (value.found.size() != 1 || value.found[0].name) return std::nullopt;
  return value.found[0].digest;
}

// True if any found entry has a digest; bad text must yield none.
bool AnyDigest(const WrittenValue& value) {
  for (const Found& found : value.found)
    if (found.digest) return true;
  return false;
}

// "9001 5098 …": the digest in groups of `size`, joined by `separator`.
std::string Grouped(const std::string& hex, std::size_t size, const std::string& separator) {
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += size) out += (i ? separator : "") + hex.substr(i, size);
  return out;
}

// Each text must give one unnamed digest in lowercase hex, whatever the case, surrounding
// whitespace, grouping or English or Chinese label.
TEST(ReadWrittenValue, TakesADigestAsPublishersPrintIt) {
  const struct {
    std::string text;
    Algorithm algorithm;
    std::string hex;
  } cases[] = {
      {kMd5, Algorithm::Md5, kMd5},
      {Upper(kMd5), Algorithm::Md5, kMd5},
      {" \t" + kMd5 + "\r\n", Algorithm::Md5, kMd5},
      {"\xE3\x80\x80" + kMd5, Algorithm::Md5, kMd5},  // an ideographic space before it
      {kSha1, Algorithm::Sha1, kSha1},
      {kSha256, Algorithm::Sha256, kSha256},
      {Grouped(kMd5, 4, " "), Algorithm::Md5, kMd5},
      {Grouped(Upper(kMd5), 2, ":"), Algorithm::Md5, kMd5},
      {Grouped(kSha256, 8, "-"), Algorithm::Sha256, kSha256},
      {"MD5: " + kMd5, Algorithm::Md5, kMd5},
      {"md5 = " + kMd5, Algorithm::Md5, kMd5},
      {"MD5 " + kMd5, Algorithm::Md5, kMd5},
      {"SHA256: " + kSha256, Algorithm::Sha256, kSha256},
      {"SHA-256 checksum: " + kSha256, Algorithm::Sha256, kSha256},
      {"sha1:" + kSha1, Algorithm::Sha1, kSha1},
      {"MD5值：" + kMd5, Algorithm::Md5, kMd5},
      {"MD5 校验值：" + Upper(kMd5), Algorithm::Md5, kMd5},
      {"校验和: " + kMd5, Algorithm::Md5, kMd5},
  };
  for (const auto& c : cases) {
    const WrittenValue value = ReadWrittenValue(c.text);
    const std::optional<WrittenDigest> digest = OnlyValue(value);
    // On failure the problem's sentence is printed beside the text.
    ASSERT_TRUE(digest) << c.text << ": " << (value.problem ? words::ForValueProblem(*value.problem) : "");
    EXPECT_EQ(digest->algorithm, c.algorithm) << c.text;
    EXPECT_EQ(digest->hex, c.hex) << c.text;
  }
}

// Checksum-line forms: two spaces, a space and a star before the name, and the tagged "ALGO (name)
// = hex" form.
TEST(ReadWrittenValue, TakesAWholeChecksumLineWithItsName) {
  const struct {
    std::string text;
    Algorithm algorithm;
    std::string name;
  } cases[] = {
      {kMd5 + "  ubuntu.iso\n", Algorithm::Md5, "ubuntu.iso"},
      {kSha256 + " *ubuntu.iso", Algorithm::Sha256, "ubuntu.iso"},
      {"SHA256 (ubuntu.iso) = " + kSha256, Algorithm::Sha256, "ubuntu.iso"},
      {kMd5 + "  -", Algorithm::Md5, "-"},  // what md5sum prints for a text
  };
  for (const auto& c : cases) {
    const WrittenValue value = ReadWrittenValue(c.text);
    ASSERT_EQ(value.found.size(), 1u) << c.text << ": " << (value.problem ? words::ForValueProblem(*value.problem) : "");
    ASSERT_TRUE(value.found[0].digest && value.found[0].name) << c.text;
    EXPECT_EQ(value.found[0].digest->algorithm, c.algorithm) << c.text;
    EXPECT_EQ(*value.found[0].name, c.name) << c.text;
  }
}

// Each text must give no digest, and a problem whose sentence contains `why`.
TEST(ReadWrittenValue, SaysWhyATextIsNoDigest) {
  const struct {
    std::string text;
    const char* why;
  } cases[] = {
      {kMd5.substr(1), "有 31 位十六进制数字，不是 MD5（32 位）、SHA-1（40 位）、SHA-256（64 位）、SHA-384（96 位）或 SHA-512（128 位）的摘要"},
      {kMd5 + "0", "有 33 位十六进制数字"},
      {"900150983cd24fb0d6963f7d28e17f7g", "不是十六进制数字的字符“g”"},
      {"0x" + kMd5, "不是十六进制数字的字符“x”"},
      {"我的摘要", "不是十六进制数字的字符“我”"},
      {"SHA256: " + kMd5, "标明是 SHA-256，却有 32 位十六进制数字"},
      {"", "是空的"},
  };
  for (const auto& c : cases) {
    const WrittenValue value = ReadWrittenValue(c.text);
    EXPECT_FALSE(AnyDigest(value)) << c.text;
    ASSERT_TRUE(value.problem) << c.text;
    const std::string why = words::ForValueProblem(*value.problem);
    EXPECT_NE(why.find(c.why), std::string::npos) << c.text << ": " << why;
  }
}

}  // namespace
}  // namespace corvane
