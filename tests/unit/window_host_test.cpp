// The window host: controls by name and address, a click that runs its
// handler (one at a time), the radio group, the keyboard, the focus never
// left on nothing, failures in their colour, and the words kept for Shift+F1.

#include "runtime/core/window_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>

#include "runtime/words/messages.h"
#include "tests/fake_adapter.h"
#include "tests/scripted_files.h"
#include "tests/unit/core_test_form.h"

namespace corvane::testing {
namespace {

// The shared test form's window, which the fixture loads and every test addresses.
constexpr std::uint32_t kWindow = kTestForm.window_id;

// Each test gets a fresh host over a fake adapter, with the window already loaded and the host's
// three hooks recording into the fields below.
class Host : public ::testing::Test {
 protected:
  Host() {
    // A program write records the box, plus the cp936 text of the read it came from when one is
    // passed, or nullopt when none is.
    host_.SetHooks({.program_wrote = [this](ControlRef box, const Origin* read) {
                      wrote_.push_back({box, read ? std::optional(read->cp936) : std::nullopt});
                    },
                    .user_wrote = [this](ControlRef box) { typed_.push_back(box); },
                    .settled = [this] { ++settled_; }});
    // events_ wraps host_, so what the fake adapter raises reaches the host.
    adapter_.Attach(events_);
    EXPECT_TRUE(host_.Load(kWindow));
  }

  // Members are built in declaration order and destroyed in reverse, so reset_ is built before
  // every other member and outlives them all.
  HandlersReset reset_;
  FakeAdapter adapter_;
  // run_ takes adapter_, host_ takes both, and events_ takes host_; this order makes each exist
  // before the member that is given it.
  corvane::Run run_{adapter_};
  WindowHost host_{kTestForms, adapter_, run_};
  ToHost events_{host_};
  std::vector<std::pair<ControlRef, std::optional<std::string>>> wrote_;
  std::vector<ControlRef> typed_;
  // Counted by the settled hook; one handled click adds one.
  int settled_ = 0;
};

// A second Load of an open window and a Load of an id no form declares both return false.
TEST_F(Host, BuildsTheWindowOnceWithItsInputFocusedAndNamed) {
  EXPECT_TRUE(adapter_.IsOpen(kWindow));
  EXPECT_FALSE(host_.Load(kWindow)) << "loaded already";
  EXPECT_FALSE(host_.Load(0x1234)) << "no form declares it";
  EXPECT_EQ(adapter_.Focused(kWindow), kInput);
  EXPECT_EQ(adapter_.At(kInput).accessible_name, u"要计算的文字");
  EXPECT_EQ(adapter_.At(kResult).hint, u"可在此粘贴预期的 MD5 或 SHA 值，计算后核对");
}

TEST_F(Host, FindsControlsByAddressAndByName) {
  EXPECT_EQ(host_.Find(kDialogAddress), kDialog);
  // An unknown control id in a loaded window gives nullopt, as does any id in a window that was
  // never loaded.
  EXPECT_EQ(host_.Find({kWindow, 0x99, TypeCode::Button}), std::nullopt);
  EXPECT_EQ(host_.Find({0x1234, 0x11, TypeCode::RadioButton}), std::nullopt) << "a window never loaded";
  EXPECT_EQ(host_.Named(kWindow, "result"), kResult);
  EXPECT_EQ(host_.Named(kWindow, nullptr), std::nullopt);
  EXPECT_EQ(host_.ResultBox(kWindow), kResult);
  EXPECT_EQ(host_.EntryOf({kWindow, 99}), nullptr);
}

TEST_F(Host, AClickChecksItsRadioButtonAloneThenRunsItsHandler) {
  std::vector<bool> seen;
  // The checks are captured from inside the handler, so `seen` shows their state as the handler
  // starts, not after it.
  on_file_mode = [&] { seen = host_.RadioChecks(kWindow); };
  host_.Clicked(kFileRadio);
  EXPECT_EQ(seen, (std::vector<bool>{false, true})) << "checked before the handler runs";
  EXPECT_EQ(settled_, 1);
  EXPECT_EQ(adapter_.At(kInput).accessible_name, u"要计算的文件") << "the input named for what it takes now";
  host_.Clicked(kTextRadio);
  EXPECT_EQ(host_.RadioChecks(kWindow), (std::vector<bool>{true, false}));
}

// A click made while a handler runs is dropped, and while the digest runs only Cancel acts,
// stopping the digest without running its own handler.
TEST_F(Host, OneHandlerAtATimeAndOnlyACancelWhileADigestRuns) {
  int calculated = 0, cancelled = 0;
  std::atomic<int> reads{0};
  digest::Result result;
  on_calculate = [&] {
    ++calculated;
    // Re-entrant click: `calculated` staying at 1 shows it never ran the handler a second time.
    host_.Clicked(kCalculate);  // a second click while the first runs
    result = run_.Digest(
        [&](const auto&) {
          // A slow 24 MiB file keeps the digest running long enough for the adapter's
          // during_events to fire.
          return digest::Job::Opened(std::make_unique<SlowFile>(24 << 20, std::chrono::milliseconds(40), reads));
        },
        24 << 20, [](std::uint64_t, std::uint64_t) {});
  };
  on_cancel = [&] { ++cancelled; };
  // Run by the fake adapter while the digest pumps events: the radio click changes nothing (the
  // checks stay {true, false}), Enter is taken without calculating, and Cancel ends the digest as
  // cancelled.
  adapter_.during_events = [&] {
    host_.Clicked(kTextRadio);
    EXPECT_TRUE(host_.KeyPressed(kInput, Key::Enter)) << "taken, and nothing done";
    host_.Clicked(kCancel);
  };
  host_.Clicked(kCalculate);
  EXPECT_EQ(calculated, 1);
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(cancelled, 0) << "the cancel button stops the digest; its handler does not run meanwhile";
  EXPECT_EQ(host_.RadioChecks(kWindow), (std::vector<bool>{true, false}));
  EXPECT_FALSE(run_.busy());
}

TEST_F(Host, AHandlerThatFailsSaysWhyInTheResultBox) {
  // A std::bad_alloc from a handler becomes the out-of-memory sentence in the result box, in the
  // failure colour.
  on_calculate = [] { throw std::bad_alloc(); };
  host_.Clicked(kCalculate);
  EXPECT_EQ(adapter_.At(kResult).text, u"无法计算：内存不足");
  EXPECT_EQ(adapter_.At(kResult).colour, 0x0000FFu);
}

TEST_F(Host, TheKeyboardPressesButtonsAndTheEnterButton) {
  int calculated = 0;
  on_calculate = [&] { ++calculated; };
  const struct {
    ControlRef control;
    Key key;
    bool taken;
    int calculated;
  } cases[] = {
      {kCalculate, Key::Space, true, 1},
      {kCalculate, Key::Enter, true, 2},
      {kInput, Key::Enter, true, 3},  // Enter in an edit box presses the form's enter button
      {kInput, Key::Space, false, 3},
      {kResult, Key::Escape, false, 3},
      {kResult, Key::Help, false, 3},  // nothing said of it yet
  };
  // `calculated` is never reset, so each row's count is the running total after that row.
  for (const auto& c : cases) {
    EXPECT_EQ(host_.KeyPressed(c.control, c.key), c.taken) << static_cast<int>(c.key);
    EXPECT_EQ(calculated, c.calculated) << static_cast<int>(c.key);
  }
  // Once the result box has words, Help on it is taken and shows them.
  host_.Describe(kResult, Mark::Match, false, u"一致");
  EXPECT_TRUE(host_.KeyPressed(kResult, Key::Help));
  EXPECT_EQ(adapter_.help, std::vector<std::u16string>{u"一致"}) << "Shift+F1 shows what the control says";
}

// A control disabled while it has the focus hands it to the result box:
// a window whose focus is on nothing takes no Esc.
TEST_F(Host, AControlDisabledWithTheFocusHandsItToTheResultBox) {
  // Disabling the control that has the focus moves the focus to the result box.
  host_.Write(kInput, Property::Disabled, 1);
  EXPECT_FALSE(adapter_.Enabled(kInput));
  EXPECT_EQ(adapter_.Focused(kWindow), kResult);
  host_.Write(kInput, Property::Disabled, 0);
  EXPECT_EQ(host_.Read(kInput, Property::Disabled).integer, 0);
  host_.Write(kDialog, Property::Disabled, 1);
  // The write is ignored: reading the property back still gives 0.
  EXPECT_EQ(host_.Read(kDialog, Property::Disabled).integer, 0) << "a dialog is never disabled";
}

TEST_F(Host, AFailureShowsInItsColourUntilTheUserWritesThere) {
  // The true argument marks a failure: the box takes its failure colour and the text is announced.
  host_.ShowText(kResult, "failed", true);
  EXPECT_EQ(adapter_.At(kResult).colour, 0x0000FFu);
  EXPECT_EQ(adapter_.announced.back(), u"failed") << "said aloud: it takes the digest's place";
  // The program's write reaches the program_wrote hook only.
  ASSERT_EQ(wrote_.size(), 1u);
  EXPECT_TRUE(typed_.empty()) << "the program's own text is not the user's";
  // A user edit fires user_wrote and puts the box back to the colour 0x000000.
  adapter_.Type(kResult, u"0123");
  EXPECT_EQ(typed_, std::vector{kResult});
  EXPECT_EQ(adapter_.At(kResult).colour, 0x000000u) << "the user's text in the ordinary colour on the box's white";
  // The input box has no failure colour, so its colour stays nullopt even when a failure is shown.
  host_.ShowText(kInput, "fine", true);
  EXPECT_EQ(adapter_.At(kInput).colour, std::nullopt) << "a box with no failure colour keeps the system's";
}

TEST_F(Host, AContentReadKnowsWhereItWasRead) {
  adapter_.Type(kInput, u"abc");
  // Content reads as a heap Value tagged ReadText, whose origin records the control and its cp936
  // text; the test deletes it itself.
  Value* text = host_.Read(kInput, Property::Content).value;
  ASSERT_NE(text, nullptr);
  ASSERT_NE(text->TagAs<ReadText>(), nullptr);
  EXPECT_EQ(text->TagAs<ReadText>()->origin.control, kInput);
  EXPECT_EQ(text->TagAs<ReadText>()->origin.cp936, "abc");
  // Passing the origin makes the program_wrote hook receive its cp936 text.
  host_.ShowText(kResult, "abc", false, &text->TagAs<ReadText>()->origin);
  EXPECT_EQ(wrote_.back().second, "abc");
  delete text;
  EXPECT_EQ(host_.Read(kCalculate, Property::Content).value, nullptr) << "a button has no content";
}

TEST_F(Host, ACloseAskedForWhileAHandlerRunsWaitsForIt) {
  bool open_meanwhile = false;
  on_calculate = [&] {
    // A close asked for inside a handler leaves the window open until the handler returns, then
    // closes it.
    host_.CloseRequested(kWindow);
    open_meanwhile = adapter_.IsOpen(kWindow);
  };
  host_.Clicked(kCalculate);
  EXPECT_TRUE(open_meanwhile);
  EXPECT_FALSE(adapter_.IsOpen(kWindow));
  EXPECT_FALSE(host_.AnyOpen());
}

}  // namespace
}  // namespace corvane::testing
