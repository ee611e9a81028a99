// What speaks for a digest's input as the user works: only what the user
// wrote in the result box is an expected digest, and it holds once the
// digest shows over it, until the user changes the box; texts pasted as
// input are the input, never its expected digest; the clipboard's text.

#include "runtime/core/expected_inputs.h"

#include <gtest/gtest.h>

#include "tests/unit/core_parts.h"

namespace corvane::testing {
namespace {

constexpr std::uint32_t kWindow = kTestForm.window_id;
const std::u16string kAbc = u"900150983cd24fb0d6963f7d28e17f72";

TEST(ExpectedInputs, AValueTypedInTheResultBoxHoldsUntilTheUserChangesIt) {
  CoreParts core;
  EXPECT_EQ(core.inputs.Gather(kWindow).typed, std::nullopt);
  const struct {
    const char* step;
    std::function<void(CoreParts&)> act;
    std::optional<std::u16string> typed;
  } steps[] = {
      {"the user types a value", [](CoreParts& c) { c.adapter.Type(kResult, kAbc); }, kAbc},
      {"the program shows its digest over it", [](CoreParts& c) { c.host.ShowText(kResult, "d41d8cd9", false); },
       kAbc},
      {"and a failure", [](CoreParts& c) { c.host.ShowText(kResult, "failed", true); }, kAbc},
      {"the user changes the box", [](CoreParts& c) { c.adapter.Type(kResult, u"0123"); }, u"0123"},
      {"the user empties it", [](CoreParts& c) { c.adapter.Type(kResult, u""); }, std::nullopt},
      {"the program writes", [](CoreParts& c) { c.host.ShowText(kResult, "x", false); }, std::nullopt},
      {"the input box is another box", [](CoreParts& c) { c.adapter.Type(kInput, kAbc); }, std::nullopt},
  };
  for (const auto& step : steps) {
    step.act(core);
    EXPECT_EQ(core.inputs.Gather(kWindow).typed, step.typed) << step.step;
  }
}

TEST(ExpectedInputs, RemembersTheBoxWhereTheProgramShowedADialogsName) {
  CoreParts core;
  const Origin name{kDialog, Property::FileName, "/a.iso", std::nullopt};
  EXPECT_EQ(core.inputs.BoxShowing(kDialog, Property::FileName), std::nullopt);
  core.host.ShowText(kInput, "/a.iso", false, &name);
  EXPECT_EQ(core.inputs.BoxShowing(kDialog, Property::FileName), kInput);
  core.adapter.Type(kInput, u"typed");
  EXPECT_EQ(core.inputs.BoxShowing(kDialog, Property::FileName), kInput) << "the user typing over it changes no origin";
  core.host.ShowText(kInput, "typed", false);
  EXPECT_EQ(core.inputs.BoxShowing(kDialog, Property::FileName), std::nullopt) << "the program wrote something else";
}

TEST(ExpectedInputs, TextsPastedAsInputAreKeptAndAZeroIsRefused) {
  CoreParts core;
  EXPECT_EQ(core.inputs.Pasted(kInput, std::u16string(u"a\0b", 3)), std::nullopt);
  EXPECT_EQ(core.adapter.At(kResult).text, u"未粘贴：粘贴的文字含有空字符（U+0000）");
  EXPECT_EQ(core.inputs.Pasted(kInput, std::u16string(u"ab\0\0", 4)), u"ab") << "the clipboard's own terminator";
  EXPECT_EQ(core.inputs.Pasted(kResult, kAbc), kAbc);
  EXPECT_EQ(core.inputs.Gather(kWindow).pasted, std::vector<std::u16string>{u"ab"})
      << "what goes into the result box is an expected digest, not the input";
  for (int i = 0; i < 10; ++i) core.inputs.Pasted(kInput, std::u16string(1, static_cast<char16_t>(u'0' + i)));
  const std::vector<std::u16string> pasted = core.inputs.Gather(kWindow).pasted;
  ASSERT_EQ(pasted.size(), 8u) << "the latest eight";
  EXPECT_EQ(pasted.front(), u"2");
  EXPECT_EQ(pasted.back(), u"9");
}

TEST(ExpectedInputs, TheClipboardIsAnotherProgramsText) {
  CoreParts core;
  EXPECT_EQ(core.inputs.Gather(kWindow).clipboard, std::nullopt);
  core.adapter.clipboard = kAbc;
  EXPECT_EQ(core.inputs.Gather(kWindow).clipboard, kAbc);
}

}  // namespace
}  // namespace corvane::testing
