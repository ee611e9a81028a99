// Which files given to the program are checksum lists to verify whole: by
// their names, or by their first lines whatever their names.

#include "runtime/check/list_content.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

const std::string kMd5 = "d41d8cd98f00b204e9800998ecf8427e";

TEST(ListContent, ANameOrMostFirstLinesMakeAList) {
  const std::string gnu = kMd5 + "  a.iso\n" + kMd5 + " *b.iso\n";
  const std::string prose = "Release notes\nThe digest of a.iso is below.\n" + kMd5 + "  a.iso\nThanks.\n";
  const struct {
    const char* name;
    std::optional<std::string> content;
    bool list;
  } cases[] = {
      {"SHA256SUMS", std::nullopt, true},  // too large to keep: the name decides
      {"notes.txt", std::nullopt, false},
      {"MD5SUMS", gnu, true},
      {"a.iso.md5", kMd5 + "\n", true},  // a file's own list holding one bare value
      {"files.txt", gnu, true},          // the content alone
      {"files.txt", "BLAKE2b (x) = abc\n" + gnu, true},
      {"notes.txt", prose, false},  // one entry among prose
      {"MD5SUMS", "", false},       // a list by name must give an entry
      {"MD5SUMS", "hello\n", false},
      {"a.txt", "hello world\n", false},
      {"a.txt", kMd5 + "\n", false},  // a bare value names no file
  };
  for (const auto& c : cases) {
    const std::optional<std::string_view> content =
        c.content ? std::optional<std::string_view>(*c.content) : std::nullopt;
    EXPECT_EQ(IsChecksumList(c.name, content), c.list) << c.name << " / " << c.content.value_or("(not read)");
  }
}

// Only the start is read: a long list is a list, its cut last line no fault.
TEST(ListContent, OnlyTheStartIsLookedAt) {
  std::string list;
  while (list.size() < kListSniff + 100) list += kMd5 + "  file-with-a-long-name-" + std::to_string(list.size()) + "\n";
  EXPECT_TRUE(IsChecksumList("files.txt", list));
  std::string prose_then_list(kListSniff, 'x');
  prose_then_list += "\n" + list;
  EXPECT_FALSE(IsChecksumList("files.txt", prose_then_list)) << "what lies beyond the start is not read";
}

}  // namespace
}  // namespace corvane
