// Files given to the window, dropped on it or named on the command line
// (as "Open with", Explorer's verb and "Send to" name them), and the
// keyboard: Esc stops their digest as it stops one started by 计算, and a
// control has the focus throughout, where Tab and Esc reach it. A name no
// file can have, however it is given, says why.

#include <memory>

#include "tests/scenarios/steps.h"

namespace corvane::testing {
namespace {

void UseSlowOpener(WindowDriver& w, SlowDigest& slow) {
  w.core().SetFileOpener([&slow](const std::filesystem::path&) -> OpenedFile {
    return std::make_unique<SlowFile>(kSlowSize, std::chrono::milliseconds(40), slow.reads);
  });
}

// Esc where the keyboard is, once the digest runs.
void EscMeanwhile(WindowDriver& w, SlowDigest& slow) {
  w.Meanwhile(300ms, [&w, &slow] {
    slow.seen_meanwhile = w.Text("编辑框2");
    w.PressKeyAtFocus(Key::Escape);
  });
}

void ExpectCancelledWithTheFocusOnTheResult(WindowDriver& w, const SlowDigest& slow) {
  ExpectWasRunning(slow);
  EXPECT_EQ(w.Text("编辑框2"), Says(messages::kCancelled));
  EXPECT_LT(slow.reads, 20) << "the digest stopped before its 24 reads";
  EXPECT_EQ(w.Focused(), "编辑框2") << "the input box was disabled under the focus: it went where the digest shows";
  EXPECT_TRUE(w.WindowOpen());
}

void EscStopsTheDigestOfADroppedFile(WindowDriver& w) {
  SlowDigest slow;
  UseSlowOpener(w, slow);
  EXPECT_EQ(w.Focused(), "编辑框1") << "the input box has the focus when the file is dropped";
  EscMeanwhile(w, slow);
  w.Drop({u"/scripted/slow file"});
  ExpectCancelledWithTheFocusOnTheResult(w, slow);
}

// The file given at start is digested as the window loads.
std::unique_ptr<SlowDigest> given_at_start;

void StartWithASlowFile(WindowDriver& w) {
  given_at_start = std::make_unique<SlowDigest>();
  UseSlowOpener(w, *given_at_start);
  w.core().SetStartFiles({u"/scripted/slow file"});
  EscMeanwhile(w, *given_at_start);
}

void EscStopsTheDigestOfAFileGivenAtStart(WindowDriver& w) {
  ExpectCancelledWithTheFocusOnTheResult(w, *given_at_start);
  given_at_start.reset();
}

// Longer than a file's name can be on either system (255 bytes, 255 UTF-16 units).
void ANameTooLongSaysSo(WindowDriver& w) {
  const std::u16string folder = w.ScratchFolder() + u"/";
  for (const std::u16string& name : {std::u16string(256, u'n'), std::u16string(300, u'长')}) {
    ChooseFile(w, folder + name);
    EXPECT_EQ(Calculate(w), Says(messages::kNameTooLong));
    EXPECT_TRUE(w.InFailureColour("编辑框2"));
    w.Drop({folder + name + u".iso"});
    EXPECT_EQ(w.Text("编辑框2"), Says(messages::kNameTooLong)) << "dropped";
  }
}

const Scenario kGivenFileScenarios[] = {
    {"EscStopsTheDigestOfADroppedFile", EscStopsTheDigestOfADroppedFile},
    {"EscStopsTheDigestOfAFileGivenAtStart", EscStopsTheDigestOfAFileGivenAtStart, StartWithASlowFile},
    {"ANameTooLongSaysSo", ANameTooLongSaysSo},
};

CORVANE_SCENARIOS(GivenFileWindow, kGivenFileScenarios);

}  // namespace
}  // namespace corvane::testing
