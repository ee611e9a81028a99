// What a user who cannot see the window, or cannot use a mouse, gets of it,
// as one table that runs against each binding's real widgets: what a screen
// reader is told and when (once, at the end, the verdict first), progress
// that does not drown it, the chosen file said after the dialog, the
// verdict's words reached with Shift+F1, tooltips of a readable width that
// fit the screen, and marks that grow with the font.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "runtime/check/expectation.h"
#include "runtime/check/verdict.h"
#include "runtime/words/check_words.h"
#include "tests/scenarios/steps.h"

namespace corvane::testing {
namespace {

std::vector<std::u16string> SaidSince(WindowDriver& w, std::size_t before) {
  const std::vector<std::u16string> said = w.Announced();
  return before < said.size() ? std::vector<std::u16string>(said.begin() + static_cast<std::ptrdiff_t>(before), said.end())
                              : std::vector<std::u16string>();
}

// The verdict's headline for the text "abc" checked against `typed`, as
// the checks word it.
std::string HeadlineForAbc(const std::string& typed) {
  const Subject abc{.file = false, .cp936 = "abc", .bytes = 3};
  const std::optional<Expectation> expected = FindExpectation(abc, {.typed = Wide(typed)});
  return words::ForVerdict(abc, Judge({{Algorithm::Md5, kAbcHex}}, abc, expected)).headline;
}

// ---- What a screen reader is told

// A verdict is said once, when it shows: its headline first, then the
// digest; the paths and the digests compared stay in the description.
void AVerdictIsAnnouncedOnceHeadlineFirst(WindowDriver& w) {
  const struct {
    const char* what;
    std::string typed;  // into the result box; "" for none
  } cases[] = {
      {"no expectation", ""},
      {"a match", kAbcHex},
      {"a mismatch", kWrongHex},
      {"no digest", "not a digest"},
  };
  w.Type("编辑框1", u"abc");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    w.ClearByUser("编辑框2");
    if (!c.typed.empty()) w.Paste("编辑框2", Wide(c.typed));
    const std::size_t before = w.Announced().size();
    ASSERT_EQ(Calculate(w), kAbcDigest);
    const std::vector<std::u16string> said = SaidSince(w, before);
    ASSERT_EQ(said.size(), 1u) << "said once";
    const std::u16string headline = unicode::Utf8ToUtf16(c.typed.empty() ? "" : HeadlineForAbc(c.typed));
    EXPECT_EQ(c.typed.empty(), headline.empty());
    EXPECT_TRUE(StartsWith(said[0], headline)) << "the verdict first";
    const std::size_t digest = said[0].find(kAbcDigest);
    ASSERT_NE(digest, std::u16string::npos) << "the digest is said";
    EXPECT_GE(digest, headline.size()) << "after the verdict";
    EXPECT_FALSE(Mentions(said[0], "GBK 字节")) << "what it is of stays in the description";
    if (c.typed == kWrongHex) {
      EXPECT_FALSE(Mentions(said[0], kWrongHex)) << "the digest expected stays in the description";
      EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), kWrongHex));
    }
  }
}

// A long digest is said once, at its end: its progress is not news.
void ALongDigestIsAnnouncedOnceAtItsEnd(WindowDriver& w) {
  SlowDigest slow;
  UseSlowFile(w, slow);
  const std::size_t before = w.Announced().size();
  CalculateAndMeanwhile(w, slow, [] {});
  ExpectWasRunning(slow);
  const std::vector<std::u16string> said = SaidSince(w, before);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find(Md5Hex(PatternBytes(kSlowSize))), std::u16string::npos);
}

void ACancelIsAnnouncedOnce(WindowDriver& w) {
  SlowDigest slow;
  UseSlowFile(w, slow);
  const std::size_t before = w.Announced().size();
  CalculateAndMeanwhile(w, slow, [&w] { w.PressKey("编辑框2", Key::Escape); });
  EXPECT_EQ(SaidSince(w, before), std::vector{Says(messages::kCancelled)});
}

// A screen reader's queue takes a few changes a second; a change each 40 ms
// floods it until it drops the verdict that follows. The digest below runs
// for a second or more: at most one progress text per 300 ms, and a first.
void ProgressIsRewrittenAFewTimesASecondAtMost(WindowDriver& w) {
  SlowDigest slow;
  UseSlowFile(w, slow);
  const auto start = std::chrono::steady_clock::now();
  CalculateAndMeanwhile(w, slow, [] {});
  const auto took = std::chrono::steady_clock::now() - start;
  ExpectWasRunning(slow);
  int progress = 0;
  for (const std::u16string& text : w.TextsShown("编辑框2")) progress += StartsWith(text, Says(messages::kInProgress));
  EXPECT_GE(progress, 2) << "the progress shows, and moves";
  EXPECT_LE(progress, 1 + took / std::chrono::milliseconds(300)) << "over " << (took / 1ms) << " ms";
  EXPECT_EQ(w.Text("编辑框2"), Md5Hex(PatternBytes(kSlowSize)));
}

// The dialog said the file while it showed; once it is gone, the window
// says which file it now holds, its name first.
void TheChosenFileIsAnnouncedAfterTheDialog(WindowDriver& w) {
  const std::u16string path = w.WriteFile(u"下载 a.iso", "abc");
  std::size_t before = w.Announced().size();
  w.AnswerDialog(std::nullopt);
  w.Click("单选框2");
  EXPECT_EQ(SaidSince(w, before), std::vector<std::u16string>()) << "a cancel says nothing";

  before = w.Announced().size();
  ChooseFile(w, path);
  EXPECT_EQ(SaidSince(w, before),
            std::vector{Says(messages::kChosenFile) + u"下载 a.iso" + Says(messages::kChosenFileIn) + w.ScratchFolder()});
}

// ---- Words a keyboard reaches

// Shift+F1 on the result box shows what the tooltip says, where the
// keyboard is, and a screen reader hears it; the next key or click closes it.
void ShiftF1ShowsTheVerdictsWordsUntilTheNextKey(WindowDriver& w) {
  w.PressKey("编辑框2", Key::Help);
  EXPECT_EQ(w.HelpShown(), u"") << "nothing to say before a digest";

  w.Type("编辑框1", u"abc");
  w.Paste("编辑框2", Wide(kWrongHex));
  ASSERT_EQ(Calculate(w), kAbcDigest);
  const std::u16string words = w.Tooltip("编辑框2");
  ASSERT_TRUE(Mentions(words, kWrongHex));
  const struct {
    const char* what;
    std::function<void()> close;
  } closers[] = {
      {"Esc", [&w] { w.PressKeyAtFocus(Key::Escape); }},
      {"a click", [&w] { w.Click("编辑框1"); }},
  };
  for (const auto& c : closers) {
    SCOPED_TRACE(c.what);
    w.PressKey("编辑框2", Key::Help);
    EXPECT_EQ(w.HelpShown(), words) << "the verdict's words, the digest expected among them";
    ASSERT_FALSE(w.Announced().empty());
    EXPECT_EQ(w.Announced().back(), words) << "said as it shows";
    c.close();
    EXPECT_EQ(w.HelpShown(), u"");
    EXPECT_TRUE(w.WindowOpen()) << "the key that closes it does nothing else";
    EXPECT_EQ(w.Text("编辑框2"), kAbcDigest);
    EXPECT_EQ(w.MarkOf("编辑框2"), Mark::Mismatch);
  }
}

// ---- Tooltips, and marks, at every size

// A long verdict: a SHA-256 list in a deep folder that the file does not match.
void ShowALongMismatch(WindowDriver& w) {
  const std::u16string file = w.WriteFile(u"debian-12.5.0-amd64-netinst 镜像文件.iso", "abc");
  w.WriteFile(u"SHA256SUMS", std::string(64, 'e') + "  debian-12.5.0-amd64-netinst 镜像文件.iso\n");
  ChooseFile(w, file);
  ASSERT_EQ(Calculate(w), kAbcDigest);
  ASSERT_EQ(w.MarkOf("编辑框2"), Mark::Mismatch);
}

// Its words on one line were 1,255 pixels wide on Linux, and on Windows at
// 144 and 192 DPI wider than the screen, which cut its last line (the cause).
void ATooltipIsOfAReadableWidthAndFitsTheScreen(WindowDriver& w) {
  ShowALongMismatch(w);
  const Rect tip = w.ShownTooltip("编辑框2"), screen = w.Screen();
  // Digits and Latin letters run a little wider than the average character.
  const int measure = (look::kTooltipColumns + 6) * (w.AverageCharacterWidth("编辑框2") + 1);
  EXPECT_GT(tip.width, 0);
  EXPECT_LE(tip.width, measure) << "a readable measure of " << look::kTooltipColumns << " columns";
  EXPECT_GE(tip.left, screen.left) << "all of it on the screen";
  EXPECT_GE(tip.top, screen.top);
  EXPECT_LE(tip.left + tip.width, screen.left + screen.width);
  EXPECT_LE(tip.top + tip.height, screen.top + screen.height);
  EXPECT_GE(tip.height, 3 * w.FontPixels("编辑框2")) << "the words take lines, not one";
}

void TheMarkMatchesTheText(WindowDriver& w) {
  w.Type("编辑框1", u"abc");
  w.Paste("编辑框2", Wide(kAbcHex));
  ASSERT_EQ(Calculate(w), kAbcDigest);
  ASSERT_EQ(w.MarkOf("编辑框2"), Mark::Match);
  const int text = w.FontPixels("编辑框2"), side = w.MarkSide("编辑框2");
  EXPECT_GE(side, text) << "as tall as the text at least";
  EXPECT_LE(side, text * 3 / 2 + 1);
  EXPECT_LE(side, w.Geometry("编辑框2")->height) << "inside the box";
}

void MarksGrowWithALargerSystemFont(WindowDriver& w) {
  EXPECT_GE(w.FontPixels("编辑框2"), 26) << "20 points";
  TheMarkMatchesTheText(w);
}

void UseA20PointFont(WindowDriver& w) { w.UseSystemFont(20); }

const Scenario kScenarios[] = {
    {"AVerdictIsAnnouncedOnceHeadlineFirst", AVerdictIsAnnouncedOnceHeadlineFirst},
    {"ALongDigestIsAnnouncedOnceAtItsEnd", ALongDigestIsAnnouncedOnceAtItsEnd},
    {"ACancelIsAnnouncedOnce", ACancelIsAnnouncedOnce},
    {"ProgressIsRewrittenAFewTimesASecondAtMost", ProgressIsRewrittenAFewTimesASecondAtMost},
    {"TheChosenFileIsAnnouncedAfterTheDialog", TheChosenFileIsAnnouncedAfterTheDialog},
    {"ShiftF1ShowsTheVerdictsWordsUntilTheNextKey", ShiftF1ShowsTheVerdictsWordsUntilTheNextKey},
    {"ATooltipIsOfAReadableWidthAndFitsTheScreen", ATooltipIsOfAReadableWidthAndFitsTheScreen},
    {"TheMarkMatchesTheText", TheMarkMatchesTheText},
    {"MarksGrowWithALargerSystemFont", MarksGrowWithALargerSystemFont, UseA20PointFont},
};

CORVANE_SCENARIOS(AccessWindow, kScenarios);

}  // namespace
}  // namespace corvane::testing
