// Files sent one per process: how long the first waits for the others, and
// what it takes from them.

#include "runtime/shell/gathering.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace corvane {
namespace {

using std::chrono::milliseconds;
using namespace std::string_literals;

// Arrivals, in milliseconds after the first process's start, each taken or
// not; then when the wait ends.
TEST(Gathering, WaitsAQuietPeriodThatEachArrivalExtendsUpToACap) {
  const struct {
    const char* what;
    std::vector<std::pair<int, bool>> arrivals;
    int ends;
  } cases[] = {
      {"none arrives", {}, 400},
      {"one just before the end", {{399, true}}, 799},
      {"one just too late", {{400, false}}, 400},
      {"two at once", {{50, true}, {50, true}}, 450},
      {"a late one is refused; the wait stays over", {{300, true}, {700, false}, {701, false}}, 700},
      {"a steady stream, up to the cap",
       {{350, true}, {700, true}, {1050, true}, {1400, true}, {1750, true}, {2100, true}, {2450, true}, {2800, true},
        {2999, true}, {3000, false}},
       3000},
  };
  const Gathering::Clock::time_point start{std::chrono::hours(5)};
  for (const auto& c : cases) {
    Gathering gathering(start, milliseconds(400), milliseconds(3000));
    for (const auto& [at, taken] : c.arrivals) {
      EXPECT_EQ(gathering.Arrived(start + milliseconds(at)), taken) << c.what << ", at " << at;
    }
    EXPECT_EQ(gathering.Deadline(), start + milliseconds(c.ends)) << c.what;
    EXPECT_TRUE(gathering.Over(start + milliseconds(c.ends))) << c.what;
  }
}

TEST(Gathering, AWaitOverStaysOver) {
  const Gathering::Clock::time_point start{};
  Gathering gathering(start);
  EXPECT_FALSE(gathering.Over(start + milliseconds(399)));
  EXPECT_TRUE(gathering.Over(start + Gathering::kQuiet));
  EXPECT_FALSE(gathering.Arrived(start + milliseconds(10))) << "a message that waited in the queue comes too late";
  EXPECT_TRUE(gathering.Over(start));
}

std::vector<std::byte> Bytes(const std::u16string& text) {
  std::vector<std::byte> bytes(text.size() * sizeof(char16_t));
  if (!bytes.empty()) std::memcpy(bytes.data(), text.data(), bytes.size());  // no copy from an empty vector's null
  return bytes;
}

TEST(Gathering, TakesOnlyAnAbsolutePathFromAnotherProcess) {
  const struct {
    std::u16string sent;
    bool taken;
  } cases[] = {
      {u"C:\\下载\\ubuntu.iso", true},
      {u"d:/files/a b.bin", true},
      {u"\\\\server\\share\\a.iso", true},
      {u"\\\\?\\C:\\very\\long\\a.iso", true},
      {u"", false},
      {u"a.iso", false},
      {u"C:a.iso", false},  // relative to drive C's working folder
      {u"\\a.iso", false},  // relative to the working folder's drive
      {u"NUL", false},
      {u"C:\\a.iso\0C:\\b.iso"s, false},
      {u"C:\\a\n.iso", false},
      {std::u16string(u"C:\\") + std::u16string(kLongestSentPath - 3, u'a'), true},
      {std::u16string(u"C:\\") + std::u16string(kLongestSentPath - 2, u'a'), false},
  };
  for (const auto& c : cases) {
    const std::optional<std::u16string> path = SentPath(Bytes(c.sent));
    EXPECT_EQ(path.has_value(), c.taken) << c.sent.size();
    if (path) {
      EXPECT_EQ(*path, c.sent);
    }
  }
  std::vector<std::byte> odd = Bytes(u"C:\\a.iso");
  odd.pop_back();
  EXPECT_EQ(SentPath(odd), std::nullopt) << "half a code unit";
}

}  // namespace
}  // namespace corvane
