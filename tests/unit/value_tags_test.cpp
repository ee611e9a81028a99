// What a value the core hands out knows of itself: the control or dialog a
// text was read from, what a byte string and its digest are of, and every
// digest taken from the same read. Carried inside each value, it goes when
// the value is released.

#include "runtime/core/value_tags.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/core/data_operations.h"
#include "runtime/digest/engine.h"
#include "tests/scripted_files.h"

namespace corvane {
namespace {

struct Deleter {
  void operator()(Value* v) const { delete v; }
};
using Held = std::unique_ptr<Value, Deleter>;

constexpr ControlRef kInput{1, 7}, kDialog{1, 2};
constexpr Algorithm kMd5AndSha1[] = {Algorithm::Md5, Algorithm::Sha1};
const std::string kAbcMd5 = "900150983cd24fb0d6963f7d28e17f72";
const std::string kAbcSha1 = "a9993e364706816aba3e25717850c26c9cd0d89d";

Held ReadFrom(const Origin& origin) { return Held(Value::NewText(origin.cp936, std::make_unique<ReadText>(origin))); }

TEST(ValueTags, ADigestKnowsWhereItsInputWasRead) {
  const struct {
    const char* what;
    Origin origin;
    bool file;
    std::filesystem::path opened;  // the path the file was opened by
  } cases[] = {
      {"a text typed into the input", {kInput, Property::Content, "abc", std::nullopt}, false, {}},
      {"a file the dialog names", {kDialog, Property::FileName, "/a.iso", std::nullopt}, true, "/a.iso"},
      {"a file dropped, by its exact path", {kDialog, Property::FileName, "/?.iso", "/\xC4\xE3.iso"}, true,
       "/\xC4\xE3.iso"},
  };
  for (const auto& c : cases) {
    std::filesystem::path opened;
    const FileOpener open = [&](const std::filesystem::path& path) -> OpenedFile {
      opened = path;
      return std::make_unique<testing::ScriptedFile>("abc", 3);
    };
    Held text = ReadFrom(c.origin);
    Held bytes(c.file ? ReadWholeFileOperation(*text, open) : TextToBytesOperation(*text));
    text.reset();  // the handler releases the text before it digests
    EXPECT_EQ(opened, c.opened) << c.what;
    Held digest(DigestValue(*bytes, digest::DigestNow(JobFor(*bytes, kMd5AndSha1))));
    bytes.reset();
    EXPECT_EQ(digest->data(), kAbcMd5) << c.what;
    const DigestMade* made = digest->TagAs<DigestMade>();
    ASSERT_NE(made, nullptr) << c.what;
    EXPECT_EQ(made->digests, (Digests{{Algorithm::Md5, kAbcMd5}, {Algorithm::Sha1, kAbcSha1}}))
        << "every digest of the same read: " << c.what;
    EXPECT_EQ(made->of.subject.file, c.file) << c.what;
    EXPECT_EQ(made->of.subject.cp936, c.origin.cp936) << c.what;
    EXPECT_EQ(made->of.subject.path, c.opened) << c.what;
    EXPECT_EQ(made->of.subject.bytes, 3u) << "the count digested: " << c.what;
    ASSERT_TRUE(made->of.origin) << c.what;
    EXPECT_EQ(made->of.origin->control, c.origin.control) << c.what;
    EXPECT_EQ(made->of.origin->path, c.origin.path) << c.what;
  }
}

// The count digested, not what the system said of the file (0 for /proc's).
TEST(ValueTags, ADigestCountsTheBytesReadNotTheSizeSaid) {
  Held name(Value::NewText("/proc/version"));
  Held bytes(ReadWholeFileOperation(*name, [](const std::filesystem::path&) -> OpenedFile {
    return std::make_unique<testing::ScriptedFile>(std::string(5000, 'v'), 0);
  }));
  Held digest(DigestTextOperation(*bytes));
  ASSERT_NE(digest->TagAs<DigestMade>(), nullptr);
  EXPECT_EQ(digest->TagAs<DigestMade>()->of.subject.bytes, 5000u);
  EXPECT_FALSE(digest->TagAs<DigestMade>()->of.origin) << "a name the runtime did not hand out was read nowhere";
}

TEST(ValueTags, AFailureOrAValueTheRuntimeDidNotMakeIsOfNothing) {
  Held name = ReadFrom({kDialog, Property::FileName, "/missing", std::nullopt});
  Held failure(ReadWholeFileOperation(*name, [](const std::filesystem::path&) -> OpenedFile {
    return FileError::NotFound;
  }));
  ASSERT_TRUE(failure->IsFailure());
  EXPECT_EQ(failure->TagAs<ByteSource>(), nullptr) << "a failure is no byte string";
  Held bytes(Value::NewBytes("x"));  // bytes the runtime never made
  Held digest(DigestTextOperation(*bytes));
  EXPECT_EQ(digest->data(), "9dd4e461268c8034f5c8564e155c67a6");
  EXPECT_EQ(digest->TagAs<DigestMade>(), nullptr);
  Held text(Value::NewText("t"));  // a text the runtime did not read
  Held made(TextToBytesOperation(*text));
  ASSERT_NE(made->TagAs<ByteSource>(), nullptr);
  EXPECT_FALSE(made->TagAs<ByteSource>()->of.origin) << "of a text, read from nowhere";
  EXPECT_EQ(made->data(), "t");
}

}  // namespace
}  // namespace corvane
