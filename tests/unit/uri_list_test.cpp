// What a file manager drops: a text/uri-list, one URI a line.

#include "runtime/core/uri_list.h"

#include <gtest/gtest.h>

#include "runtime/words/messages.h"

namespace corvane {
namespace {

// Each case is a dropped list, the paths it must give in order, and the refusal, null where the
// drop is accepted. Per these cases, comment lines and blank lines are skipped, a host of
// localhost in any case is accepted, percent escapes become raw bytes kept as they are, a query
// and fragment are dropped, and one bad line refuses the whole drop with no paths.
TEST(UriList, NamesTheLocalFilesItLists) {
  const struct {
    const char* list;
    std::vector<std::string> paths;
    const char* refusal;
  } cases[] = {
      {"file:///tmp/a%20b.iso\r\n", {"/tmp/a b.iso"}, nullptr},
      {"file://localhost/tmp/a.iso", {"/tmp/a.iso"}, nullptr},
      {"FILE://LocalHost/tmp/a.iso", {"/tmp/a.iso"}, nullptr},
      {"file:/tmp/a.iso\n", {"/tmp/a.iso"}, nullptr},  // KDE's short form
      {"# a comment, not a file\r\nfile:///tmp/a.iso\r\n\r\n", {"/tmp/a.iso"}, nullptr},
      {"file:///tmp/%E8%AE%A1%E7%AE%97.txt", {"/tmp/计算.txt"}, nullptr},
      {"file:///tmp/%C4%E3%BA%C3.txt", {"/tmp/\xC4\xE3\xBA\xC3.txt"}, nullptr},  // GBK bytes, kept exactly
      {"file:///tmp/a%23b?query#fragment", {"/tmp/a#b"}, nullptr},
      {"file:///a\nfile:///b\n", {"/a", "/b"}, nullptr},
      {"file:///tmp/a%00b.iso", {}, messages::kDropBadName},  // never cut at the NUL
      {"http://example.com/a.iso", {}, messages::kDropNotLocal},
      {"file://server/share/a.iso", {}, messages::kDropNotLocal},
      {"file:///tmp/a%zz", {}, messages::kDropNotLocal},
      {"file:///tmp/ok\nsmb://server/a", {}, messages::kDropNotLocal},  // all or nothing
      {"file:relative", {}, messages::kDropNotLocal},
  };
  for (const auto& c : cases) {
    // Paths and refusal are checked together, so an accepted drop must also carry no refusal.
    const DroppedFiles dropped = ParseUriList(c.list);
    EXPECT_EQ(dropped.paths, c.paths) << c.list;
    EXPECT_EQ(dropped.refusal, c.refusal) << c.list;
  }
}

}  // namespace
}  // namespace corvane
