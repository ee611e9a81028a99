// The digest on show: its verdict beside it, a warning when the input box
// shows another file than the one digested, and greyed out once its input
// no longer stands as it did.

#include "runtime/core/digest_on_show.h"

#include <gtest/gtest.h>

#include "runtime/core/look.h"
#include "tests/unit/core_parts.h"

namespace corvane::testing {
namespace {

constexpr std::uint32_t kWindow = kTestForm.window_id;
const std::string kAbc = "900150983cd24fb0d6963f7d28e17f72";

// The digest of the text "abc" typed in the input, expected to be `expected`.
DigestMade OfAbc(std::optional<std::string> expected) {
  DigestMade made{{Subject{false, "abc", 3}, Origin{kInput, Property::Content, "abc", std::nullopt}},
                  {{Algorithm::Md5, kAbc}}};
  if (expected) made.expected = Expectation{Source::Typed, {{{Algorithm::Md5, *expected}, {}, {}}}, {}, {}};
  return made;
}

TEST(DigestOnShow, ShowsTheVerdictBesideTheDigestAndSaysItHeadlineFirst) {
  const struct {
    std::optional<std::string> expected;
    Mark mark;
    std::uint32_t colour;
    std::u16string said;
  } cases[] = {
      {std::nullopt, Mark::None, look::kText, u"结果：" + std::u16string(kAbc.begin(), kAbc.end())},
      {kAbc, Mark::Match, look::kMatch, u"一致：MD5 与输入的值相符。结果：" + std::u16string(kAbc.begin(), kAbc.end())},
      {std::string(32, '0'), Mark::Mismatch, look::kMismatch,
       u"不一致：MD5 与输入的值不符。结果：" + std::u16string(kAbc.begin(), kAbc.end())},
  };
  for (const auto& c : cases) {
    CoreParts core;
    core.adapter.Type(kInput, u"abc");
    core.shown.Show(kResult, kAbc, OfAbc(c.expected));
    const FakeAdapter::Control& box = core.adapter.At(kResult);
    EXPECT_EQ(box.text, std::u16string(kAbc.begin(), kAbc.end()));
    EXPECT_EQ(box.mark, c.mark);
    EXPECT_EQ(box.colour, c.colour);
    EXPECT_EQ(box.description.substr(0, 7), u"文字“abc”") << "what it is of";
    EXPECT_FALSE(box.warning);
    EXPECT_EQ(core.adapter.announced.back(), c.said);
  }
}

TEST(DigestOnShow, ADigestGoesStaleOnceItsInputMoves) {
  const struct {
    const char* what;
    std::function<void(CoreParts&)> move;
    bool stale;
  } cases[] = {
      {"nothing moved", [](CoreParts&) {}, false},
      {"the text edited", [](CoreParts& c) { c.adapter.Type(kInput, u"abcd"); }, true},
      {"the mode switched", [](CoreParts& c) { c.host.Clicked(kFileRadio); }, true},
  };
  for (const auto& c : cases) {
    CoreParts core;
    core.adapter.Type(kInput, u"abc");
    core.shown.Show(kResult, kAbc, OfAbc(kAbc));
    c.move(core);
    core.shown.Refresh();
    const FakeAdapter::Control& box = core.adapter.At(kResult);
    EXPECT_EQ(box.mark == Mark::Stale, c.stale) << c.what;
    EXPECT_EQ(box.colour == look::kStale, c.stale) << c.what;
    EXPECT_EQ(box.description.ends_with(u"输入已改变：这是之前输入的摘要，请重新计算。"), c.stale) << c.what;
    // Once stale, it says so once; another box's text leaves it; its own box's text ends it.
    core.host.Describe(kResult, Mark::None, false, u"");
    core.adapter.Type(kInput, u"other");
    core.shown.Refresh();
    EXPECT_EQ(box.mark, c.stale ? Mark::None : Mark::Stale) << "stale once, not again: " << c.what;
    core.shown.Unshow(kInput);
    core.host.ShowText(kResult, "new", false);
    core.adapter.Type(kInput, u"again");
    core.shown.Refresh();
    EXPECT_EQ(box.mark, Mark::None) << "no digest on show any more: " << c.what;
  }
}

// A file digested by the name its dialog holds, while the box that showed
// that name shows something else: the user typed over it.
TEST(DigestOnShow, ADigestOfAnotherFileThanTheInputShowsIsWarned) {
  CoreParts core;
  const Origin name{kDialog, Property::FileName, "/a.iso", std::nullopt};
  core.host.ShowText(kInput, "/a.iso", false, &name);
  DigestMade made{{Subject{true, "/a.iso", 3, "/a.iso"}, name}, {{Algorithm::Md5, kAbc}}};
  core.shown.Show(kResult, kAbc, made);
  EXPECT_FALSE(core.adapter.At(kResult).warning);
  core.adapter.Type(kInput, u"/b.iso");
  core.shown.Show(kResult, kAbc, made);
  EXPECT_TRUE(core.adapter.At(kResult).warning);
  EXPECT_TRUE(core.adapter.At(kResult).description.starts_with(u"注意：输入框中显示的不是这个文件"));
  EXPECT_TRUE(core.adapter.announced.back().starts_with(u"注意：摘要不是输入框中显示的文件的。"));
}

}  // namespace
}  // namespace corvane::testing
