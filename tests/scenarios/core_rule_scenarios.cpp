// What the core decides for every binding and hands it to show: the words
// of the signs beside a digest, how much of another program's clipboard
// counts, and which boxes take a paste. The same on Qt and on Windows
// because neither binding decides it.

#include "tests/scenarios/steps.h"

namespace corvane::testing {
namespace {

std::u16string WordsOf(Mark mark) { return unicode::Utf8ToUtf16(look::WordsOf(mark)); }

// Each verdict's mark, and the mark of a digest whose input has changed
// since, give the words the core has for them.
void EachMarkSaysTheCoresWords(WindowDriver& w) {
  const struct {
    const char* expected;  // typed into the result box before 计算
    bool input_changes;    // afterwards
    Mark mark;
  } cases[] = {
      {"900150983cd24fb0d6963f7d28e17f72", false, Mark::Match},
      {"0123456789abcdef0123456789abcdef", false, Mark::Mismatch},
      {"9001509", false, Mark::Unknown},
      {"900150983cd24fb0d6963f7d28e17f72", true, Mark::Stale},
  };
  for (const auto& c : cases) {
    w.ClearByUser("编辑框1");
    w.ClearByUser("编辑框2");
    w.Type("编辑框1", u"abc");
    w.Paste("编辑框2", Wide(c.expected));
    EXPECT_EQ(Calculate(w), kAbcDigest);
    if (c.input_changes) w.Type("编辑框1", u"d");
    ASSERT_EQ(w.MarkOf("编辑框2"), c.mark) << c.expected;
    EXPECT_EQ(w.SignWords("编辑框2", false), WordsOf(c.mark)) << c.expected;
    EXPECT_EQ(w.SignWords("编辑框2", true), u"") << "no warning sign";
  }
}

// The dialog's file is digested while the input box shows another path.
void TheWarningSignSaysTheDigestIsOfAnotherFile(WindowDriver& w) {
  const std::u16string a = w.WriteFile(u"a.bin", "abc");
  w.WriteFile(u"a.bin.md5", kAbcHex + "\n");
  ChooseFile(w, a);
  w.Click("单选框1");
  w.AnswerDialog(std::nullopt);
  w.Click("单选框2");
  w.ClearByUser("编辑框1");
  w.Type("编辑框1", w.WriteFile(u"b.bin", "other"));
  EXPECT_EQ(Calculate(w), kAbcDigest);
  ASSERT_TRUE(w.Warned("编辑框2"));
  EXPECT_EQ(w.SignWords("编辑框2", true), unicode::Utf8ToUtf16(messages::kWarningOtherFile));
  EXPECT_EQ(w.SignWords("编辑框2", false), WordsOf(Mark::Match));
}

// What follows the clipboard's first zero is no text anyone copied (memory
// left over after it): it neither confirms the digest nor casts a doubt.
void TheClipboardCountsUpToItsFirstZero(WindowDriver& w) {
  w.Type("编辑框1", u"abc");
  w.PutOnClipboardFromAnotherProgram(Wide(kAbcHex) + u'\0' + Wide(kWrongHex));
  EXPECT_EQ(Calculate(w), kAbcDigest);
  EXPECT_EQ(w.MarkOf("编辑框2"), Mark::Match);
  EXPECT_FALSE(Mentions(w.Tooltip("编辑框2"), kWrongHex));
}

// In file mode the input box shows the file and takes no typing: nor a
// paste, from the keyboard or a menu; in text mode again it does.
void ADisabledBoxTakesNoPaste(WindowDriver& w) {
  const std::u16string file = w.WriteFile(u"a.bin", "abc");
  ChooseFile(w, file);
  ASSERT_FALSE(w.Enabled("编辑框1"));
  w.Paste("编辑框1", u"pasted");
  EXPECT_EQ(w.Text("编辑框1"), file);
  EXPECT_EQ(w.Text("编辑框2"), u"") << "nothing said of a paste that never was";
  EXPECT_EQ(Calculate(w), kAbcDigest) << "the file's, not a text's";
  w.Click("单选框1");
  w.Paste("编辑框1", u"pasted");
  EXPECT_TRUE(Mentions(w.Text("编辑框1"), "pasted")) << "where the caret was";
}

const Scenario kCoreRuleScenarios[] = {
    {"EachMarkSaysTheCoresWords", EachMarkSaysTheCoresWords},
    {"TheWarningSignSaysTheDigestIsOfAnotherFile", TheWarningSignSaysTheDigestIsOfAnotherFile},
    {"TheClipboardCountsUpToItsFirstZero", TheClipboardCountsUpToItsFirstZero},
    {"ADisabledBoxTakesNoPaste", ADisabledBoxTakesNoPaste},
};

}  // namespace

CORVANE_SCENARIOS(CoreRuleWindow, kCoreRuleScenarios);

}  // namespace corvane::testing
