// What a user sees of the window, as one table of scenarios that runs
// against each binding's real widgets: the input modes, calculations in both
// modes, every failure, long digests with their progress, cancelling and
// closing, what a click or a key does while a digest runs, the keyboard's
// rules and pastes.

#include <gtest/gtest.h>

#include <atomic>
#include <new>

#include "app/main_window_form.h"
#include "app/start_up.h"
#include "runtime/commands.h"
#include "runtime/hash/hasher.h"
#include "runtime/text/cp936.h"
#include "runtime/text/unicode.h"
#include "runtime/md5/md5.h"
#include "runtime/core/form_scale.h"
#include "runtime/core/look.h"
#include "runtime/words/messages.h"
#include "tests/scenarios/steps.h"

namespace corvane::testing {
namespace {

// At the form's own font and 96 DPI, exactly the form's geometry; larger,
// the form scaled as a whole (to a pixel, for rounding).
void TheWindowIsBuiltFromItsForm(WindowDriver& w) {
  const FormEntry& own = kMainWindowForm.window();
  EXPECT_EQ(w.Caption("MainWindow"), unicode::Utf8ToUtf16(own.settings->caption));
  const std::optional<Rect> client = w.Geometry("MainWindow");
  ASSERT_TRUE(client);
  // The scale is measured from the client size, not assumed: a form 400 wide shown 500 wide gives
  // x = 1.25, and every control's expected box is scaled by it.
  const FormScale scale{static_cast<double>(client->width) / own.width, static_cast<double>(client->height) / own.height};
  // Only an exact 1:1 scale takes the pixel-exact branch; any other scale allows each edge a pixel
  // of rounding.
  const bool as_laid_out = scale == FormScale{};
  EXPECT_GE(scale.x, 1.0);
  EXPECT_GE(scale.y, 1.0);
  EXPECT_FALSE(w.Resizable());
  for (const FormEntry& entry : kMainWindowForm.controls()) {
    SCOPED_TRACE(entry.name);
    const std::optional<Rect> at = w.Geometry(entry.name);
    // The common dialog has no widget, so Geometry gives nullopt for it and the remaining checks
    // are skipped.
    if (entry.type == TypeCode::CommonDialog) {
      EXPECT_EQ(at, std::nullopt) << "the dialog takes no room in the window";
      continue;
    }
    ASSERT_TRUE(at);
    // The expected box at the measured scale, used only when the scale is not 1:1.
    const Box box = Scaled(entry, scale);
    if (as_laid_out) {
      EXPECT_EQ(*at, (Rect{entry.left, entry.top, entry.width, entry.height}));
    } else {
      EXPECT_NEAR(at->left, box.left, 1);
      EXPECT_NEAR(at->top, box.top, 1);
      EXPECT_NEAR(at->width, box.width, 1);
      EXPECT_NEAR(at->height, box.height, 1);
    }
    EXPECT_TRUE(w.Visible(entry.name));
    EXPECT_TRUE(w.Enabled(entry.name));
    // Tab-stop membership must follow each form entry's own flag.
    EXPECT_EQ(w.TabStop(entry.name), entry.tab_stop());
    // Controls with no settings or no caption are not checked for one.
    if (entry.settings && entry.settings->caption) {
      EXPECT_EQ(w.Caption(entry.name), unicode::Utf8ToUtf16(entry.settings->caption));
    }
  }
}

void StartsInTextModeWithBothBoxesEmpty(WindowDriver& w) {
  EXPECT_TRUE(w.Checked("单选框1"));
  EXPECT_FALSE(w.Checked("单选框2"));
  for (const char* edit : {"编辑框1", "编辑框2"}) {
    EXPECT_EQ(w.Text(edit), u"") << edit;
    EXPECT_TRUE(w.Enabled(edit)) << edit;
  }
  // DialogFileName reads the core directly, so this check does not add to handler_calls.
  EXPECT_EQ(w.DialogFileName(), u"");
  EXPECT_EQ(w.dialogs_shown(), 0);
  // A click with the text box empty yields the empty input's digest, not a failure.
  EXPECT_EQ(Calculate(w), kEmptyDigest);
}

void TabGoesThroughTheControlsInScreenOrder(WindowDriver& w) {
  // The list ends where it began, so the last pair checks that Tab wraps from 按钮2 back to 单选框1.
  const char* order[] = {"单选框1", "单选框2", "编辑框1", "编辑框2", "按钮1", "按钮2", "单选框1"};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) EXPECT_EQ(w.NextTabStop(order[i]), order[i + 1]) << order[i];
}

void RadioButtonsNeverLeaveBothOrNeitherChecked(WindowDriver& w) {
  for (const char* radio : {"单选框2", "单选框1", "单选框1", "单选框2", "单选框2", "单选框1"}) {
    // A click on 单选框2 opens the file dialog, so a cancel is queued before each one; Stop fails the
    // test if a queued answer goes unused, and the chooser fails it if the dialog opens with none.
    if (std::string_view(radio) == "单选框2") w.AnswerDialog(std::nullopt);
    w.Click(radio);
    EXPECT_TRUE(w.Checked(radio));
    EXPECT_NE(w.Checked("单选框1"), w.Checked("单选框2"));
  }
}

// Every move between the input's three states: text input, a file chosen,
// and file mode without a choice (the dialog cancelled).
enum class State { TextInput, FileChosen, FileModeWithoutChoice };

// One row of the transition table: the state set up first, the radio clicked, the dialog's answer
// for that click, and what the input box and the dialog's file name must show afterwards.
struct Transition {
  State from;
  const char* click;
  std::optional<std::u16string> answer;  // the dialog's, for a click on 单选框2
  // What the input shows afterwards.
  bool file_mode;
  bool input_enabled;
  std::u16string input_text;
  std::u16string file_name;
};

// kTyped is typed before any state is set up, so each row can tell a kept text from a path written
// into the box.
const std::u16string kTyped = u"typed text";
const std::u16string kOld = u"/tmp/old file.txt";
const std::u16string kNew = u"/tmp/新文件.txt";

// Rows are reached by index through InputStateTransition<N>, and the scenario table names each
// index, so reordering rows here changes what each named scenario tests.
const Transition kTransitions[] = {
    {State::TextInput, "单选框1", {}, false, true, kTyped, u""},
    {State::FileChosen, "单选框1", {}, false, true, kOld, kOld},  // the path stays, now as a text
    {State::FileModeWithoutChoice, "单选框1", {}, false, true, kTyped, u""},
    {State::TextInput, "单选框2", kNew, true, false, kNew, kNew},
    {State::TextInput, "单选框2", std::nullopt, true, true, kTyped, u""},  // only the check moves
    {State::FileModeWithoutChoice, "单选框2", kNew, true, false, kNew, kNew},
    {State::FileModeWithoutChoice, "单选框2", std::nullopt, true, true, kTyped, u""},
    {State::FileChosen, "单选框2", kNew, true, false, kNew, kNew},  // the new path replaces the old
    {State::FileChosen, "单选框2", std::nullopt, true, false, kOld, kOld},  // nothing changes
};

template <std::size_t N>
void InputStateTransition(WindowDriver& w) {
  const Transition& t = kTransitions[N];
  // Text goes in before any mode change, so a return to text mode afterwards shows whether a
  // chosen path replaced it.
  w.Type("编辑框1", kTyped);
  // Reaching a file state takes a click on 单选框2 with the matching answer queued: a path for
  // FileChosen, a cancel for FileModeWithoutChoice.
  if (t.from == State::FileChosen) w.AnswerDialog(kOld);
  if (t.from == State::FileModeWithoutChoice) w.AnswerDialog(std::nullopt);
  if (t.from != State::TextInput) w.Click("单选框2");
  // A known text in 编辑框2 lets the last check show that no mode change wrote to the result.
  w.Paste("编辑框2", u"earlier digest");
  // Only a click on 单选框2 opens the dialog, so only then is the row's answer queued; queuing it for
  // a click on 单选框1 would leave it unused and fail Stop.
  if (std::string_view(t.click) == "单选框2") w.AnswerDialog(t.answer);

  w.Click(t.click);

  EXPECT_EQ(w.Checked("单选框2"), t.file_mode);
  // Comparing with NE checks that 单选框1 is the exact opposite of 单选框2.
  EXPECT_NE(w.Checked("单选框1"), t.file_mode);
  EXPECT_EQ(w.Enabled("编辑框1"), t.input_enabled);
  EXPECT_EQ(w.Text("编辑框1"), t.input_text);
  EXPECT_EQ(w.DialogFileName(), t.file_name);
  EXPECT_EQ(w.Text("编辑框2"), u"earlier digest") << "a mode change never touches the result";
}

// A confirmed empty name counts as a choice, unlike a cancel: the typed text is replaced by
// nothing and the box is disabled.
void AConfirmedEmptyNameEmptiesAndDisablesTheInput(WindowDriver& w) {
  w.Type("编辑框1", kTyped);
  ChooseFile(w, u"");
  EXPECT_EQ(w.Text("编辑框1"), u"");
  EXPECT_FALSE(w.Enabled("编辑框1"));
}

// A mebibyte of text, Chinese and all, goes in with one paste and is
// digested whole as its GBK bytes.
void APastedMebibyteIsTakenAndDigestedWhole(WindowDriver& w) {
  std::u16string text;
  std::string bytes;
  // The text and its expected bytes grow together: each round appends 计算, the round's number and a
  // space to the text, and the byte sequence written beside them to the bytes. The loop stops once
  // the text reaches 2^20 UTF-16 units, so the last round may take it slightly past.
  for (int i = 0; text.size() < (1u << 20); ++i) {
    const std::string number = std::to_string(i);
    text += u"计算" + std::u16string(number.begin(), number.end()) + u" ";
    bytes += "\xBC\xC6\xCB\xE3" + number + " ";
  }
  w.Paste("编辑框1", text);
  // The box must hold every unit pasted; a length limit in the widget would cut the text and fail
  // here, before any digest is compared.
  ASSERT_EQ(w.Text("编辑框1").size(), text.size());
  EXPECT_EQ(Calculate(w), Md5Hex(bytes));
}

void AFileIsReadAgainAtEveryClick(WindowDriver& w) {
  // Writing the same name again overwrites the file, so the second click sees the new content
  // without a new choice.
  ChooseFile(w, w.WriteFile(u"changing", "first"));
  EXPECT_EQ(Calculate(w), Md5Hex("first"));
  w.WriteFile(u"changing", "second");
  EXPECT_EQ(Calculate(w), Md5Hex("second")) << "the result replaced, nothing appended";
}

void AClickChangesNothingButTheResult(WindowDriver& w) {
  const std::u16string path = w.WriteFile(u"a", "a");
  ChooseFile(w, path);
  // The digest itself is not checked here; the checks that follow cover what the click must leave
  // untouched.
  Calculate(w);
  EXPECT_TRUE(w.Checked("单选框2"));
  EXPECT_FALSE(w.Enabled("编辑框1"));
  EXPECT_EQ(w.Text("编辑框1"), path);
  EXPECT_EQ(w.DialogFileName(), path);
}

void InputModesMoveAsTheUserChooses(WindowDriver& w) {
  w.Type("编辑框1", u"typed");
  w.AnswerDialog(std::nullopt);
  w.Click("单选框2");
  EXPECT_TRUE(w.Checked("单选框2"));
  EXPECT_FALSE(w.Checked("单选框1"));
  EXPECT_TRUE(w.Enabled("编辑框1")) << "a cancelled dialog moves only the check";
  EXPECT_EQ(w.Text("编辑框1"), u"typed");

  const std::u16string path = w.WriteFile(u"a.txt", "a");
  ChooseFile(w, path);
  EXPECT_EQ(w.Text("编辑框1"), path);
  EXPECT_FALSE(w.Enabled("编辑框1"));

  w.Click("单选框1");
  EXPECT_TRUE(w.Checked("单选框1"));
  EXPECT_FALSE(w.Checked("单选框2"));
  EXPECT_TRUE(w.Enabled("编辑框1"));
  EXPECT_EQ(w.Text("编辑框1"), path) << "the path stays, now as a text";
  // Back in text mode, the path shown in the box is digested as text through code page 936, not as
  // the file's content.
  EXPECT_EQ(Calculate(w), Md5Hex(cp936::FromUtf16(path)));
}

void DigestsTypedTextAsItsCodePage936Bytes(WindowDriver& w) {
  // The cases cover plain ASCII, kept leading and trailing spaces, and characters whose code page
  // 936 form takes one, two or four bytes.
  const struct {
    std::u16string typed;
    std::string bytes;
  } cases[] = {
      {u"abc", "abc"}, {u"  abc ", "  abc "}, {u"计算", "\xBC\xC6\xCB\xE3"}, {u"€", "\x80"}, {u"😀", "\x94\x39\xFC\x36"},
  };
  for (const auto& c : cases) {
    // The box is emptied through the core, not by the user's editing, so each case is typed into
    // an empty box.
    ClearByProgram(w, "编辑框1");
    w.Type("编辑框1", c.typed);
    EXPECT_EQ(Calculate(w), Md5Hex(c.bytes));
    EXPECT_FALSE(w.InFailureColour("编辑框2"));
  }
}

void DigestsTheChosenFileNotTheInputBox(WindowDriver& w) {
  // The name holds spaces and characters from several scripts; the expected digest below depends
  // only on the content written.
  const std::u16string path = w.WriteFile(u"校验 文件 😀 한.txt", "message digest");
  ChooseFile(w, path);
  // The expected value is the digest of the file's content, not of its name or of the box's text.
  EXPECT_EQ(Calculate(w), u"f96b697d7cb7938d525a2f31aaf161d0");
  EXPECT_FALSE(w.InFailureColour("编辑框2"));
}

void EveryInputWithoutADigestSaysWhyInRed(WindowDriver& w) {
  // A cancelled first dialog leaves file mode with no file at all, the first failure checked.
  w.AnswerDialog(std::nullopt);
  w.Click("单选框2");
  EXPECT_EQ(Calculate(w), Says(messages::kNoFileChosen));
  EXPECT_TRUE(w.InFailureColour("编辑框2"));

  // The file exists when it is chosen and is deleted before the click, so the failure is found
  // when the digest runs, not at the choice.
  const std::u16string removed = w.WriteFile(u"removed after it was chosen", "x");
  ChooseFile(w, removed);
  std::filesystem::remove(std::filesystem::path(removed));
  EXPECT_EQ(Calculate(w), Says(messages::kNotFound));
  // The paths name a file that was never there, the scratch folder itself, and a name with a lone
  // surrogate half that cannot be converted.
  const struct {
    std::u16string path;
    const char* message;
  } cases[] = {
      {w.ScratchFolder() + u"/removed", messages::kNotFound},
      {w.ScratchFolder(), messages::kIsFolder},
      {w.ScratchFolder() + u"/\xD800 lone surrogate", messages::kUnreadableName},
  };
  // Device paths come from the binding, since each system names its own; each must be refused as
  // not a regular file.
  for (const std::u16string& device : w.DevicePaths()) {
    ChooseFile(w, device);
    EXPECT_EQ(Calculate(w), Says(messages::kNotRegular)) << std::string(device.begin(), device.end());
    EXPECT_TRUE(w.InFailureColour("编辑框2"));
  }
  for (const auto& c : cases) {
    ChooseFile(w, c.path);
    EXPECT_EQ(Calculate(w), Says(c.message));
    EXPECT_TRUE(w.InFailureColour("编辑框2"));
  }
  // Switching back and digesting typed text checks that a success after a run of failures leaves
  // the failure colour.
  w.Click("单选框1");
  ClearByProgram(w, "编辑框1");
  w.Type("编辑框1", u"abc");
  EXPECT_EQ(Calculate(w), kAbcDigest);
  EXPECT_FALSE(w.InFailureColour("编辑框2")) << "a digest after a failure is in the ordinary colour";
}

void ALongDigestShowsProgressAndTakesNoInput(WindowDriver& w) {
  SlowDigest slow;
  UseSlowFile(w, slow);
  // The box's text is kept so the last checks can show that nothing typed during the digest
  // reached it.
  const std::u16string input = w.Text("编辑框1");
  // Each way a user or an accessibility tool can press or type is tried while the digest runs;
  // none may start a second digest, move the radio check or open a dialog.
  CalculateAndMeanwhile(w, slow, [&w] {
    w.Click("单选框1");
    w.Invoke("单选框1");  // as accessibility tools press it
    w.Click("按钮1");
    w.Invoke("按钮1");
    w.PressKey("按钮1", Key::Space);
    w.Type("编辑框1", u"x");
    w.PressKey("编辑框1", Key::Enter);
  });
  ExpectWasRunning(slow);
  EXPECT_EQ(w.Text("编辑框2"), Md5Hex(PatternBytes(kSlowSize)));
  EXPECT_FALSE(w.InFailureColour("编辑框2"));
  EXPECT_TRUE(w.Checked("单选框2")) << "no click moved the radio check";
  EXPECT_FALSE(w.Checked("单选框1"));
  EXPECT_FALSE(w.Enabled("编辑框1"));
  EXPECT_EQ(w.Text("编辑框1"), input);
  // The one dialog counted is the one UseSlowFile's choice opened.
  EXPECT_EQ(w.dialogs_shown(), 1);
  // The count of 25 stands for one whole pass over the slow file; a second digest started by any
  // of the clicks or keys above would raise it.
  EXPECT_EQ(slow.reads, 25) << "one digest, read once";
  EXPECT_TRUE(w.WindowOpen());
}

void EscCancelsALongDigest(WindowDriver& w) {
  SlowDigest slow;
  UseSlowFile(w, slow);
  // Escape goes to 编辑框2, the result box, not to a button.
  CalculateAndMeanwhile(w, slow, [&w] { w.PressKey("编辑框2", Key::Escape); });
  ExpectWasRunning(slow);
  EXPECT_EQ(w.Text("编辑框2"), Says(messages::kCancelled));
  EXPECT_TRUE(w.InFailureColour("编辑框2"));
  EXPECT_TRUE(w.WindowOpen());
  // A click after the cancel must be handled, which shows the window left its busy state.
  w.Click("单选框1");
  EXPECT_TRUE(w.Enabled("编辑框1")) << "the window answers again";
}

void TheCancelButtonCancelsALongDigestAndTheWindowStays(WindowDriver& w) {
  SlowDigest slow;
  UseSlowFile(w, slow);
  CalculateAndMeanwhile(w, slow, [&w] { w.Click("按钮2"); });
  ExpectWasRunning(slow);
  EXPECT_EQ(w.Text("编辑框2"), Says(messages::kCancelled));
  // Fewer than 20 reads shows the reading stopped soon after the click instead of running to the
  // end.
  EXPECT_LT(slow.reads, 20);
  EXPECT_TRUE(w.WindowOpen());
}

void ClosingTheWindowStopsADigestAndEndsTheLoop(WindowDriver& w) {
  SlowDigest slow;
  UseSlowFile(w, slow);
  // Closing from the frame in the middle of a digest must both stop the reading and close the
  // window.
  CalculateAndMeanwhile(w, slow, [&w] { w.CloseFromFrame(); });
  ExpectWasRunning(slow);
  EXPECT_LT(slow.reads, 20) << "the digest stopped before it was through (25 reads)";
  EXPECT_FALSE(w.WindowOpen());
  w.RunMessageLoop();  // returns at once: the window is gone
}

// The first calculation leaves the result in the failure colour; the slow digest after it must
// show its progress without that colour.
void ProgressAfterAFailureIsInTheOrdinaryColour(WindowDriver& w) {
  w.AnswerDialog(std::nullopt);
  w.Click("单选框2");
  Calculate(w);
  ASSERT_TRUE(w.InFailureColour("编辑框2"));
  SlowDigest slow;
  UseSlowFile(w, slow);
  CalculateAndMeanwhile(w, slow, [] {});
  ExpectWasRunning(slow);
  // failure_colour_meanwhile was sampled 300 ms into the second digest, while its progress showed.
  EXPECT_FALSE(slow.failure_colour_meanwhile);
}

// The reads take no time, so the 1 MiB file is digested at once; only the final digest is checked.
void AQuickDigestShowsNoProgress(WindowDriver& w) {
  std::atomic<int> reads{0};
  w.core().SetFileOpener([&reads](const std::filesystem::path&) -> OpenedFile {
    return std::make_unique<SlowFile>(1 << 20, std::chrono::milliseconds(0), reads);
  });
  ChooseFile(w, u"/scripted/quick file");
  EXPECT_EQ(Calculate(w), Md5Hex(PatternBytes(1 << 20)));
}

// Files of /proc say they hold nothing; those of /sys, 4096 bytes.
void AFileIsReadToItsEndWhateverItsSizeSays(WindowDriver& w) {
  // Each pass installs a new opener whose file claims a different size: nothing, more than it
  // holds and less than it holds; each time the digest must be of the 20 bytes actually there.
  for (const std::uint64_t said : {0u, 4096u, 3u}) {
    w.core().SetFileOpener([said](const std::filesystem::path&) -> OpenedFile {
      return std::make_unique<ScriptedFile>("Linux version 6.1.0\n", said);
    });
    // The path is only a name: the scripted opener ignores its argument.
    ChooseFile(w, u"/proc/version");
    EXPECT_EQ(Calculate(w), Md5Hex("Linux version 6.1.0\n")) << "said " << said;
    EXPECT_FALSE(w.InFailureColour("编辑框2"));
  }
}

void AFileThatChangesWhileItIsReadHasNoDigest(WindowDriver& w) {
  const struct {
    Change change;
    const char* message;
  } cases[] = {
      {Change::RewriteInPlace, messages::kChangedWhileRead},
      {Change::Append, messages::kChangedWhileRead},
      {Change::Truncate, messages::kChangedWhileRead},
      {Change::ReadError, messages::kReadError},
  };
  for (const auto& c : cases) {
    // Each opener makes a 3 MiB file of 'x' that reports that size and applies the case's scripted
    // Change; a read error must give kReadError, and each other change kChangedWhileRead.
    w.core().SetFileOpener([change = c.change](const std::filesystem::path&) -> OpenedFile {
      return std::make_unique<ScriptedFile>(std::string(3 << 20, 'x'), 3 << 20, change);
    });
    ChooseFile(w, u"/scripted/changing");
    // The Change is printed as its number so a failing case can be told apart.
    EXPECT_EQ(Calculate(w), Says(c.message)) << static_cast<int>(c.change);
    EXPECT_TRUE(w.InFailureColour("编辑框2"));
  }
}

void ALongDigestOfAFileOfUnknownSizeShowsTheAmountRead(WindowDriver& w) {
  SlowDigest slow;
  // A said size of 0 leaves the total unknown, so the progress can only give the amount read so
  // far.
  UseSlowFile(w, slow, 0);
  CalculateAndMeanwhile(w, slow, [] {});
  EXPECT_TRUE(StartsWith(slow.seen_meanwhile, Says(messages::kInProgressRead))) << "the amount read, not a share";
  // The progress must end in a MiB count, not in the percent sign a known size gives.
  EXPECT_EQ(slow.seen_meanwhile.substr(slow.seen_meanwhile.size() - 4), u" MiB");
  EXPECT_EQ(w.Text("编辑框2"), Md5Hex(PatternBytes(kSlowSize)));
}

void EnterInTheInputCalculates(WindowDriver& w) {
  w.Type("编辑框1", u"abc");
  w.PressKey("编辑框1", Key::Enter);
  EXPECT_EQ(w.Text("编辑框2"), kAbcDigest);
  EXPECT_EQ(w.Text("编辑框1"), u"abc");
}

void EnterOrSpacePressesTheFocusedButton(WindowDriver& w) {
  w.Type("编辑框1", u"abc");
  w.PressKey("按钮1", Key::Space);
  EXPECT_EQ(w.Text("编辑框2"), kAbcDigest);
  w.Type("编辑框1", u"d");
  // The typed d is appended to abc, so the second digest is of abcd.
  w.PressKey("按钮1", Key::Enter);
  EXPECT_EQ(w.Text("编辑框2"), Md5Hex("abcd"));

  // Space on 单选框2 opens the dialog once, cancelled here, and the check still moves.
  w.AnswerDialog(std::nullopt);
  w.PressKey("单选框2", Key::Space);
  EXPECT_TRUE(w.Checked("单选框2"));
  EXPECT_EQ(w.dialogs_shown(), 1);
  w.PressKey("单选框1", Key::Enter);
  EXPECT_TRUE(w.Checked("单选框1"));

  // Enter on 按钮2 acts as its click, which closes the window.
  w.PressKey("按钮2", Key::Enter);
  EXPECT_FALSE(w.WindowOpen()) << "取消 closes the window";
}

void APasteWithLineBreaksIsTakenWhole(WindowDriver& w) {
  w.Type("编辑框1", u"[");
  w.Paste("编辑框1", u"第一行\r\nline 2\nline 3");
  EXPECT_EQ(w.Text("编辑框1"), u"[第一行\r\nline 2\nline 3");
  // The line breaks are digested as they were pasted, CR LF and lone LF alike, with no conversion.
  EXPECT_EQ(Calculate(w), Md5Hex("[\xB5\xDA\xD2\xBB\xD0\xD0\r\nline 2\nline 3"));
}

void APasteWithAZeroCharacterIsRefusedAndSaysSo(WindowDriver& w) {
  w.Type("编辑框1", u"kept");
  // The explicit length of 5 keeps the zero unit inside the string; without it the literal would
  // end at the zero.
  w.Paste("编辑框1", std::u16string(u"ab\0cd", 5));
  EXPECT_EQ(w.Text("编辑框1"), u"kept");
  EXPECT_EQ(w.Text("编辑框2"), Says(messages::kPasteHasZero));
  EXPECT_TRUE(w.InFailureColour("编辑框2"));
  // The refused paste leaves the earlier text as the whole input.
  EXPECT_EQ(Calculate(w), Md5Hex("kept"));
}

void AFailingHandlerLeavesTheWindowWorking(WindowDriver& w) {
  // The opener throws bad_alloc for any path, so the file chosen next fails with the out-of-memory
  // message; the text-mode digest afterwards shows the window still works.
  w.core().SetFileOpener([](const std::filesystem::path&) -> OpenedFile { throw std::bad_alloc(); });
  ChooseFile(w, u"/scripted/too big");
  EXPECT_EQ(Calculate(w), Says(messages::kOutOfMemory));
  EXPECT_TRUE(w.InFailureColour("编辑框2"));
  w.Click("单选框1");
  ClearByProgram(w, "编辑框1");
  w.Type("编辑框1", u"abc");
  EXPECT_EQ(Calculate(w), kAbcDigest);
  EXPECT_FALSE(w.InFailureColour("编辑框2"));
}

// Every handler calls the runtime at least once: none may run.
void ClicksOnLabelsAndBoxesRunNothing(WindowDriver& w) {
  // handler_calls counts only calls made through the counting runtime, so any handler run by these
  // clicks would raise it above zero.
  for (const char* control : {"标签1", "标签2", "编辑框1", "编辑框2"}) {
    w.Click(control);
    EXPECT_EQ(w.handler_calls(), 0) << control;
  }
  EXPECT_EQ(w.Text("编辑框2"), u"");
  EXPECT_TRUE(w.WindowOpen());
  w.Click("按钮1");
  EXPECT_GT(w.handler_calls(), 0) << "a click on a button does reach its handler";
}

void CancelClosesTheWindowAndTheLoopReturns(WindowDriver& w) {
  w.Click("按钮2");
  EXPECT_EQ(w.handler_commands(), std::vector{kCloseWindow}) << "command 216, once, and nothing else";
  EXPECT_FALSE(w.WindowOpen());
  // RunMessageLoop must return although the window is gone, or the test would hang here.
  w.RunMessageLoop();
}

void ClosingAnIdleWindowClosesIt(WindowDriver& w) {
  w.CloseFromFrame();
  EXPECT_FALSE(w.WindowOpen());
}


// ---- Checking a digest against the expected one


void ResultBoxHintsThatItTakesAnExpectedDigest(WindowDriver& w) {
  EXPECT_TRUE(Mentions(w.Hint("编辑框2"), "预期的 MD5 或 SHA 值"));
  // The input box has no hint at all.
  EXPECT_EQ(w.Hint("编辑框1"), u"");
}

void WithoutAnExpectationTheDigestLooksAsBeforeAndSaysWhatItIsOf(WindowDriver& w) {
  w.Type("编辑框1", u"abc");
  EXPECT_EQ(Calculate(w), kAbcDigest);
  EXPECT_EQ(w.MarkOf("编辑框2"), Mark::None);
  EXPECT_EQ(w.TextColour("编辑框2"), kBlack);
  // The tooltip describes the input, with its length as a count of GBK bytes.
  EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), "文字“abc”（3 个 GBK 字节）的 MD5 摘要"));
}

void ADigestTypedIntoTheResultBoxIsChecked(WindowDriver& w) {
  // The first expectation has surrounding spaces and upper case and must still match; the second
  // is a well-formed value that differs.
  const struct {
    std::string expected;
    Mark mark;
    std::uint32_t colour;
  } cases[] = {{"  900150983CD24FB0D6963F7D28E17F72 ", Mark::Match, kGreen}, {kWrongHex, Mark::Mismatch, kRed}};
  w.Type("编辑框1", u"abc");
  for (const auto& c : cases) {
    ClearByProgram(w, "编辑框2");
    w.Paste("编辑框2", Wide(c.expected));
    // Calculate replaces the pasted expectation, so the box ends up holding the lower-case digest
    // whether it matched or not.
    EXPECT_EQ(Calculate(w), kAbcDigest) << "the box holds the digest exactly";
    EXPECT_EQ(w.MarkOf("编辑框2"), c.mark);
    EXPECT_EQ(w.TextColour("编辑框2"), c.colour);
    EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), "输入的预期值"));
  }
  // The loop ends on the mismatch, so this tooltip is that case's and must quote the expected
  // value.
  EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), kWrongHex.c_str())) << "a mismatch names the expected digest";
  // Typing into the box after a verdict removes both the mark and the colour.
  w.Type("编辑框2", u"x");
  EXPECT_EQ(w.MarkOf("编辑框2"), Mark::None) << "typing again clears the verdict";
  EXPECT_EQ(w.TextColour("编辑框2"), kBlack);
}

void TheProgramsOwnDigestIsNoExpectation(WindowDriver& w) {
  w.Type("编辑框1", u"abc");
  Calculate(w);
  // The box still holds the digest of abc, which would mismatch abcd if it were taken as an
  // expectation.
  w.Type("编辑框1", u"d");
  EXPECT_EQ(Calculate(w), Md5Hex("abcd"));
  EXPECT_EQ(w.MarkOf("编辑框2"), Mark::None) << "the digest left from the last click is not compared";
}

void AFailureIsNeverCompared(WindowDriver& w) {
  // A value that would match abc is in the box, yet a failure must leave no mark and no tooltip.
  w.Paste("编辑框2", Wide(kAbcHex));
  ChooseFile(w, w.ScratchFolder() + u"/missing");
  EXPECT_EQ(Calculate(w), Says(messages::kNotFound));
  EXPECT_EQ(w.MarkOf("编辑框2"), Mark::None);
  EXPECT_EQ(w.Tooltip("编辑框2"), u"");
}

void AChecksumFileBesideTheFileIsChecked(WindowDriver& w) {
  const std::u16string file = w.WriteFile(u"下载 file.iso", "abc");
  ChooseFile(w, file);
  // MD5SUMS is rewritten with the matching value, then with a wrong one, on the file's line; a
  // line for another name comes first and must be passed over, and lines end in CR LF with a *
  // before the name.
  for (const auto& [listed, mark] : {std::pair{kAbcHex, Mark::Match}, std::pair{kWrongHex, Mark::Mismatch}}) {
    w.WriteFile(u"MD5SUMS", listed + "  other.iso\r\n" + listed + " *下载 file.iso\r\n");
    EXPECT_EQ(Calculate(w), kAbcDigest);
    EXPECT_EQ(w.MarkOf("编辑框2"), mark);
    EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), "MD5SUMS"));
    EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), "（3 字节）"));
  }
}

// ---- Every digest a publisher prints

struct ShaCase {
  Algorithm algorithm;
  const char* list;  // the folder's list of that algorithm
};

// Each SHA algorithm paired with the list name looked for beside the file.
const ShaCase kShaCases[] = {
    {Algorithm::Sha1, "SHA1SUMS"}, {Algorithm::Sha256, "SHA256SUMS"}, {Algorithm::Sha512, "SHA512SUMS"}};

// A value of the algorithm's hex length, all 'e', so it reads as a digest of that algorithm and
// mismatches.
std::string Wrong(Algorithm algorithm) { return std::string(HexLengthOf(algorithm), 'e'); }

void AShaListBesideTheFileIsChecked(WindowDriver& w) {
  const std::u16string file = w.WriteFile(u"ubuntu 下载.iso", "abc");
  ChooseFile(w, file);
  for (const ShaCase& c : kShaCases) {
    const std::string name(NameOf(c.algorithm));
    for (const auto& [listed, mark] : {std::pair{HexDigest(c.algorithm, "abc"), Mark::Match},
                                       std::pair{Wrong(c.algorithm), Mark::Mismatch}}) {
      // Each list is written, checked and removed before the next, so only one list sits beside
      // the file at a time.
      const std::u16string list = w.WriteFile(Wide(c.list), listed + " *ubuntu 下载.iso\n");
      // The box shows the MD5 even when the verdict comes from a SHA list.
      EXPECT_EQ(Calculate(w), kAbcDigest) << "the box holds the MD5, as always";
      EXPECT_EQ(w.MarkOf("编辑框2"), mark) << name;
      EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), (mark == Mark::Match ? "✓ " : "✗ ") + name)) << name;
      EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), c.list)) << name;
      std::filesystem::remove(std::filesystem::path(list));
    }
  }
}

void AShaTypedIntoTheResultBoxIsChecked(WindowDriver& w) {
  ChooseFile(w, w.WriteFile(u"a.iso", "abc"));
  for (const ShaCase& c : kShaCases) {
    const std::string name(NameOf(c.algorithm));
    // The matching case labels the value with the algorithm's name and a colon, which must be
    // accepted; the mismatch is a bare value.
    for (const auto& [typed, mark] : {std::pair{name + ": " + HexDigest(c.algorithm, "abc"), Mark::Match},
                                      std::pair{Wrong(c.algorithm), Mark::Mismatch}}) {
      // Clearing as the user does keeps each paste from joining the digest the previous case left
      // in the box.
      w.ClearByUser("编辑框2");
      w.Paste("编辑框2", Wide(typed));
      EXPECT_EQ(Calculate(w), kAbcDigest);
      EXPECT_EQ(w.MarkOf("编辑框2"), mark) << typed;
      EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), name + " 与输入的预期值")) << typed;
    }
  }
}

// Seven hex digits fit no digest length, so the mark is Unknown and the colour stays black.
void AValueThatIsNoDigestSaysWhy(WindowDriver& w) {
  w.Type("编辑框1", u"abc");
  w.Type("编辑框2", u"9001509");
  EXPECT_EQ(Calculate(w), kAbcDigest);
  EXPECT_EQ(w.MarkOf("编辑框2"), Mark::Unknown) << "neither ✓ nor ✗";
  EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), "无法核对：有 7 位十六进制数字"));
  EXPECT_EQ(w.TextColour("编辑框2"), kBlack);
}

// Both lines name a.iso with different values, so the verdict is Unknown rather than the first or
// the last line's.
void AListNamingTheFileTwiceSaysSo(WindowDriver& w) {
  const std::string good = HexDigest(Algorithm::Sha256, "abc");
  w.WriteFile(u"SHA256SUMS", good + "  a.iso\n" + Wrong(Algorithm::Sha256) + "  a.iso\n");
  ChooseFile(w, w.WriteFile(u"a.iso", "abc"));
  EXPECT_EQ(Calculate(w), kAbcDigest);
  EXPECT_EQ(w.MarkOf("编辑框2"), Mark::Unknown) << "no ✓ when the list cannot say which";
  EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), "两个不同的摘要"));
}

// The user pasted the download's SHA-256 and dropped its list by mistake.
void TheChecksumListDroppedItselfSaysSo(WindowDriver& w) {
  const std::string iso = HexDigest(Algorithm::Sha256, "the iso");
  const std::u16string list = w.WriteFile(u"SHA256SUMS", iso + "  ubuntu.iso\n");
  // The box holds the SHA-256 listed inside SHA256SUMS, and the list itself is dropped; the list's
  // own digest mismatches, while the tooltip says the value matches a line within it.
  w.Paste("编辑框2", Wide(iso));
  w.Drop({list});
  EXPECT_EQ(w.MarkOf("编辑框2"), Mark::Mismatch);
  EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), "校验文件 SHA256SUMS 本身；预期值与其中“ubuntu.iso”的摘要一致"));
}

void ATextExpectedWithEchosLineEndSaysSo(WindowDriver& w) {
  w.Type("编辑框1", u"你好");
  w.Paste("编辑框2", Wide(HexDigest(Algorithm::Md5, "\xC4\xE3\xBA\xC3\n")));  // echo 你好 | md5sum, in GBK
  // The expected value is of the GBK bytes plus a line feed, so the mark is a mismatch and the
  // tooltip names the trailing line feed.
  Calculate(w);
  EXPECT_EQ(w.MarkOf("编辑框2"), Mark::Mismatch) << "the verdict stays a mismatch";
  EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), "末尾加一个换行（LF"));
}

void AnotherProgramsClipboardIsChecked(WindowDriver& w) {
  const std::u16string file = w.WriteFile(u"a.iso", "abc");
  ChooseFile(w, file);
  // Another program's clipboard only confirms: a match gives Match, and anything else leaves None.
  const struct {
    std::string clipboard;
    Mark mark;
  } cases[] = {
      {kAbcHex + "\n", Mark::Match},
      {kWrongHex, Mark::None},  // copied earlier, perhaps for another file: it confirms, never condemns
      {kAbcHex + "  a.iso", Mark::Match},
      {kWrongHex + "  b.iso", Mark::None},
      {"not a digest", Mark::None},
  };
  for (const auto& c : cases) {
    w.PutOnClipboardFromAnotherProgram(Wide(c.clipboard));
    EXPECT_EQ(Calculate(w), kAbcDigest);
    EXPECT_EQ(w.MarkOf("编辑框2"), c.mark) << c.clipboard;
    // Cases with a match, and the bare wrong digest, must mention the clipboard in the tooltip;
    // the other two cases are not checked for it.
    if (c.mark != Mark::None || c.clipboard == kWrongHex) {
      EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), "剪贴板"));
    }
  }
}

void ADigestCopiedFromTheWindowIsNoExpectation(WindowDriver& w) {
  w.Type("编辑框1", u"abc");
  Calculate(w);
  // The copied digest is the window's own, so the next calculation must not take the clipboard as
  // an expectation.
  w.CopyFrom("编辑框2");
  Calculate(w);
  EXPECT_EQ(w.MarkOf("编辑框2"), Mark::None);
}

void ATextWhoseUtf8DigestWasExpectedSaysSo(WindowDriver& w) {
  w.Type("编辑框1", u"计算");
  w.Paste("编辑框2", u"35b4b419fa4b8c97858f967daf196f96");  // the UTF-8 bytes' digest
  // The box shows the GBK digest, which differs from the UTF-8 one pasted, and the tooltip
  // mentions UTF-8.
  EXPECT_EQ(Calculate(w), u"d5d12867c9fb08d6bdc033d3477504eb");
  EXPECT_EQ(w.MarkOf("编辑框2"), Mark::Mismatch);
  EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), "UTF-8"));
}

// The handlers digest the dialog's file name in file mode, whatever the input
// box shows: the tooltip says so.
void AfterACancelledDialogTheTooltipNamesTheFileDigested(WindowDriver& w) {
  const std::u16string file = w.WriteFile(u"earlier.txt", "abc");
  ChooseFile(w, file);
  w.Click("单选框1");
  ClearByProgram(w, "编辑框1");
  w.Type("编辑框1", u"typed");
  w.AnswerDialog(std::nullopt);
  // This cancel returns to file mode with the earlier file still the dialog's, while the box shows
  // the typed text.
  w.Click("单选框2");
  EXPECT_EQ(Calculate(w), kAbcDigest);
  EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), "earlier.txt"));
}

void ADigestWhoseInputChangedShowsGrey(WindowDriver& w) {
  const std::u16string a = w.WriteFile(u"a.txt", "abc");
  const std::u16string b = w.WriteFile(u"b.txt", "abc");
  // Each case sets up an input, calculates, then changes the input without calculating; the loop
  // passes a to setup and b to change.
  const struct {
    const char* what;
    void (*setup)(WindowDriver&, const std::u16string&);
    void (*change)(WindowDriver&, const std::u16string&);
  } cases[] = {
      {"the text edited", [](WindowDriver& w, const std::u16string&) { w.Click("单选框1"); },
       [](WindowDriver& w, const std::u16string&) { w.Type("编辑框1", u"!"); }},
      {"another file chosen", [](WindowDriver& w, const std::u16string& a) { ChooseFile(w, a); },
       [](WindowDriver& w, const std::u16string& b) { ChooseFile(w, b); }},
      {"the mode switched", [](WindowDriver& w, const std::u16string& a) { ChooseFile(w, a); },
       [](WindowDriver& w, const std::u16string&) { w.Click("单选框1"); }},
  };
  for (const auto& c : cases) {
    // The cases run one after another on one window, so each setup starts from the state the
    // previous case left.
    c.setup(w, a);
    Calculate(w);
    EXPECT_NE(w.TextColour("编辑框2"), kGrey) << c.what;
    c.change(w, b);
    EXPECT_EQ(w.TextColour("编辑框2"), kGrey) << c.what;
    EXPECT_EQ(w.MarkOf("编辑框2"), Mark::Stale) << "more than its colour says so: " << c.what;
    EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), messages::kStale)) << c.what;
    Calculate(w);
    EXPECT_NE(w.TextColour("编辑框2"), kGrey) << "a new calculation is not grey: " << c.what;
  }
  // A dropped file is calculated at once: its digest replaces the grey one.
  ChooseFile(w, a);
  Calculate(w);
  // Switching to text mode makes the file's digest stale before the drop.
  w.Click("单选框1");
  ASSERT_EQ(w.TextColour("编辑框2"), kGrey);
  w.Drop({b});
  EXPECT_NE(w.TextColour("编辑框2"), kGrey);
  EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), "b.txt"));
}

// ---- Files dropped on the window, or given at start

void ADroppedFileIsChosenAndDigestedAtOnce(WindowDriver& w) {
  // The content matches the dialog case, so the digest is the same; no dialog answer is queued, so
  // any dialog opened would fail the test.
  const std::u16string file = w.WriteFile(u"拖入 😀.txt", "message digest");
  w.Drop({file});
  EXPECT_TRUE(w.Checked("单选框2"));
  EXPECT_FALSE(w.Checked("单选框1"));
  EXPECT_EQ(w.Text("编辑框1"), file);
  EXPECT_FALSE(w.Enabled("编辑框1"));
  EXPECT_EQ(w.Text("编辑框2"), u"f96b697d7cb7938d525a2f31aaf161d0");
  EXPECT_EQ(w.dialogs_shown(), 0) << "no dialog opens for a drop";
  // Calculating again reads the dialog's file name, which the drop set.
  EXPECT_EQ(Calculate(w), u"f96b697d7cb7938d525a2f31aaf161d0") << "the dialog's file name is the dropped file";
}

// Several files or a folder go to a window of their own.
void TwoFilesOrAFolderDroppedChangeNothingHere(WindowDriver& w) {
  w.Type("编辑框1", u"kept");
  const std::u16string a = w.WriteFile(u"a", "a"), b = w.WriteFile(u"b", "b");
  // Two files, then the scratch folder alone; each drop must open a list window and leave the main
  // window's mode, input and result as they were.
  const std::vector<std::u16string> cases[] = {{a, b}, {w.ScratchFolder()}};
  for (const auto& paths : cases) {
    w.Drop(paths);
    EXPECT_NE(w.List(), nullptr) << "a list window opens";
    EXPECT_EQ(w.Text("编辑框2"), u"");
    EXPECT_TRUE(w.Checked("单选框1"));
    EXPECT_EQ(w.Text("编辑框1"), u"kept");
    EXPECT_TRUE(w.Enabled("编辑框1"));
  }
}

void ADropWhileADigestRunsChangesNothing(WindowDriver& w) {
  SlowDigest slow;
  UseSlowFile(w, slow);
  const std::u16string other = w.WriteFile(u"other", "other");
  // The drop arrives 300 ms into the digest; the slow file's digest and path must stand
  // afterwards, so the drop was ignored.
  CalculateAndMeanwhile(w, slow, [&w, other] { w.Drop({other}); });
  ExpectWasRunning(slow);
  EXPECT_EQ(w.Text("编辑框2"), Md5Hex(PatternBytes(kSlowSize)));
  EXPECT_EQ(w.Text("编辑框1"), u"/scripted/slow file");
}

// Runs after StartWithAListedFile gave the core its start file; the list beside it holds the
// matching MD5, so the window opens with a green match.
void StartedWithAFileShowsItsDigestCheckedAgainstItsList(WindowDriver& w) {
  EXPECT_TRUE(w.Checked("单选框2"));
  EXPECT_FALSE(w.Enabled("编辑框1"));
  EXPECT_EQ(w.Text("编辑框2"), kAbcDigest);
  EXPECT_EQ(w.MarkOf("编辑框2"), Mark::Match);
  EXPECT_EQ(w.TextColour("编辑框2"), kGreen);
  EXPECT_EQ(w.Focused(), "编辑框2") << "the focus is where the verdict is";
}

void StartWithAListedFile(WindowDriver& w) {
  const std::u16string file = w.WriteFile(u"下载.iso", "abc");
  w.WriteFile(u"下载.iso.md5", kAbcHex + "\n");
  w.core().SetStartFiles({file});
}

void StartedWithAMissingFileSaysSo(WindowDriver& w) {
  EXPECT_EQ(w.Text("编辑框2"), Says(messages::kNotFound));
  EXPECT_TRUE(w.InFailureColour("编辑框2"));
}

void StartWithAMissingFile(WindowDriver& w) { w.core().SetStartFiles({w.ScratchFolder() + u"/missing.iso"}); }

// Where no console takes it (the Windows program), a mistake on the
// command line is said in the window.
void StartedWithAMistakeSaysItInTheWindow(WindowDriver& w) {
  EXPECT_TRUE(Mentions(w.Text("编辑框2"), "未知的选项：--bogus"));
  EXPECT_TRUE(Mentions(w.Text("编辑框2"), "用法：corvane [文件或文件夹]..."));
  EXPECT_TRUE(w.InFailureColour("编辑框2"));
  EXPECT_TRUE(w.Checked("单选框1")) << "nothing else changes";
}

// The command line is parsed and its outcome handed to the core before the window loads.
void StartWithAMistake(WindowDriver& w) { GiveToWindow(ParseCommandLine({u"--bogus"}), w.core()); }

// The most natural command: the file's bare name, in its own folder.
void StartedWithABareNameChecksItsList(WindowDriver& w) {
  EXPECT_EQ(w.Text("编辑框1"), (std::filesystem::path(w.ScratchFolder()) / "hello.txt").u16string())
      << "the name is made absolute";
  EXPECT_EQ(w.Text("编辑框2"), kAbcDigest);
  EXPECT_EQ(w.MarkOf("编辑框2"), Mark::Mismatch) << "hello.txt.md5 beside it was read";
  EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), "hello.txt.md5"));
}

void StartWithABareName(WindowDriver& w) {
  w.WriteFile(u"hello.txt", "abc");
  w.WriteFile(u"hello.txt.md5", kWrongHex + "  hello.txt\n");
  // The working directory is changed only while parsing, so the bare name resolves against the
  // scratch folder, and is restored at once so later scenarios see the old directory.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::path(w.ScratchFolder()));
  GiveToWindow(ParseCommandLine({u"hello.txt"}), w.core());
  std::filesystem::current_path(before);
}

void StartedWithAFolderListsItsFiles(WindowDriver& w) {
  // The folder's list fills in its own window; UntilOver waits up to 30 seconds for its run to end
  // before the rows are read.
  ListDriver& list = UntilOver(w);
  EXPECT_EQ(list.Title(), u"given");
  ASSERT_EQ(list.RowCount(), 1u);
  EXPECT_EQ(list.Row(0)[0], u"one.txt");
  EXPECT_EQ(w.Text("编辑框2"), u"") << "the main window digests nothing";
  EXPECT_TRUE(w.Checked("单选框1"));
}

void StartWithAFolder(WindowDriver& w) {
  std::filesystem::create_directory(std::filesystem::path(w.ScratchFolder()) / "given");
  // The file goes into the subfolder made above, since WriteFile joins the name to the scratch
  // folder.
  w.WriteFile(u"given/one.txt", "one");
  w.core().SetStartFiles({std::filesystem::path(w.ScratchFolder()) / "given"});
}

// ---- The keyboard's first keys, and the focus

void TheFirstKeysGoToTheInput(WindowDriver& w) {
  // At start the keyboard focus is on the input box.
  EXPECT_EQ(w.Focused(), "编辑框1");
  w.TypeAtFocus(u"abc");
  w.PressKeyAtFocus(Key::Enter);
  EXPECT_EQ(w.Text("编辑框1"), u"abc");
  EXPECT_EQ(w.Text("编辑框2"), kAbcDigest);
  // Space and Enter now go to the input: Space types a space and Enter calculates again, so the
  // digest is of "abc ".
  w.PressKeyAtFocus(Key::Space);
  w.PressKeyAtFocus(Key::Enter);
  EXPECT_TRUE(w.WindowOpen()) << "Enter or Space after start never closes the window";
  EXPECT_EQ(w.Text("编辑框2"), Md5Hex("abc "));
}

void TheFocusComesBackAfterTheDialog(WindowDriver& w) {
  // First a cancel, then a real file; after each, the focus must come back to the radio that
  // opened the dialog, although the chooser moved it away through DialogTakesFocus.
  for (const std::optional<std::u16string>& answer : {std::optional<std::u16string>(), std::optional(w.WriteFile(u"a", "a"))}) {
    w.AnswerDialog(answer);
    w.PressKey("单选框2", Key::Space);
    EXPECT_EQ(w.Focused(), "单选框2") << (answer ? "after a choice" : "after a cancel");
  }
}

// ---- The user's own expected digest, and the clipboard's

void ADigestTypedAsItIsShownIsChecked(WindowDriver& w) {
  ChooseFile(w, w.WriteFile(u"good.iso", "abc"));
  ASSERT_EQ(Calculate(w), kAbcDigest);
  // The digest is typed as the window shows it and again in upper case; both must match.
  for (const std::u16string& typed : {kAbcDigest, Wide("900150983CD24FB0D6963F7D28E17F72")}) {
    w.ClearByUser("编辑框2");
    w.Type("编辑框2", typed);
    EXPECT_EQ(Calculate(w), kAbcDigest);
    EXPECT_EQ(w.MarkOf("编辑框2"), Mark::Match) << "typed as it stood";
    EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), "输入的预期值"));
  }
}

void TheInputOnTheClipboardIsNoExpectation(WindowDriver& w) {
  w.PutOnClipboardFromAnotherProgram(Wide(kWrongHex));
  // The clipboard text becomes the input, so it is the digested text and cannot be its own
  // expectation.
  w.PasteClipboard("编辑框1");
  EXPECT_EQ(Calculate(w), Md5Hex(kWrongHex));
  EXPECT_EQ(w.MarkOf("编辑框2"), Mark::None) << "the text pasted is not checked against itself";
  w.Type("编辑框1", u" and more");
  Calculate(w);
  EXPECT_EQ(w.MarkOf("编辑框2"), Mark::None) << "nor once the user typed more after it";
  ClearByProgram(w, "编辑框1");
  w.Type("编辑框1", u"abc");
  EXPECT_EQ(Calculate(w), kAbcDigest);
  EXPECT_EQ(w.MarkOf("编辑框2"), Mark::None) << "what the user pasted as input stays no expectation";
  // A new text put there by another program counts as an expectation again.
  w.PutOnClipboardFromAnotherProgram(Wide(kAbcHex));
  Calculate(w);
  EXPECT_EQ(w.MarkOf("编辑框2"), Mark::Match) << "another value on the clipboard is one";
}

// The dialog's earlier file is digested while the input box shows another
// path: the digest says so without a hover.
void ADigestOfAnotherFileThanTheBoxShowsSaysSo(WindowDriver& w) {
  const std::u16string a = w.WriteFile(u"a.bin", "abc");
  const std::u16string b = w.WriteFile(u"b.bin", "other");
  w.WriteFile(u"a.bin.md5", kAbcHex + "\n");
  ChooseFile(w, a);
  EXPECT_EQ(Calculate(w), kAbcDigest);
  EXPECT_FALSE(w.Warned("编辑框2")) << "the box shows the very file digested";
  w.Click("单选框1");
  w.AnswerDialog(std::nullopt);
  w.Click("单选框2");
  w.ClearByUser("编辑框1");
  // The box shows another path while the dialog still holds a.bin; the digest stays a.bin's, and
  // the box gets its warning sign.
  w.Type("编辑框1", b);
  EXPECT_EQ(Calculate(w), kAbcDigest) << "the dialog's file, whatever the box shows";
  EXPECT_EQ(w.MarkOf("编辑框2"), Mark::Match);
  EXPECT_TRUE(w.Warned("编辑框2"));
  EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), messages::kOtherInput));
  EXPECT_TRUE(Mentions(w.Tooltip("编辑框2"), "a.bin（3 字节）"));
}

// ---- Drops

void ADropIsAnsweredBeforeTheDigestRuns(WindowDriver& w) {
  // DeliverDrop alone does not run queued events, so no digest has run yet; RunPendingEvents below
  // runs it.
  const std::u16string file = w.WriteFile(u"dropped.txt", "abc");
  EXPECT_TRUE(w.DeliverDrop({file}));
  EXPECT_EQ(w.Text("编辑框2"), u"") << "the program that dropped it does not wait for the digest";
  EXPECT_TRUE(w.Checked("单选框1"));
  w.RunPendingEvents();
  EXPECT_EQ(w.Text("编辑框2"), kAbcDigest);
  EXPECT_EQ(w.Text("编辑框1"), file);
}

void APasteKeepsALeadingByteOrderMark(WindowDriver& w) {
  w.Paste("编辑框1", u"\uFEFFabc");
  EXPECT_EQ(w.Text("编辑框1"), u"\uFEFFabc");
  EXPECT_EQ(Calculate(w), Md5Hex("\x84\x31\x95\x33" "abc")) << "U+FEFF in GB18030, then abc";
}

// Each row gives a test's name, its body, an optional prepare step run before the window loads,
// and a reason to skip on the Qt binding; the name becomes the test's parameter name, so each must
// be unique.
const Scenario kScenarios[] = {
    {"TheWindowIsBuiltFromItsForm", TheWindowIsBuiltFromItsForm},
    {"StartsInTextModeWithBothBoxesEmpty", StartsInTextModeWithBothBoxesEmpty},
    {"TabGoesThroughTheControlsInScreenOrder", TabGoesThroughTheControlsInScreenOrder},
    {"RadioButtonsNeverLeaveBothOrNeitherChecked", RadioButtonsNeverLeaveBothOrNeitherChecked},
    {"TextInputClickedToTextInput", InputStateTransition<0>},
    {"FileChosenToTextInputKeepsThePath", InputStateTransition<1>},
    {"WithoutChoiceToTextInput", InputStateTransition<2>},
    {"TextInputToAFileConfirmed", InputStateTransition<3>},
    {"TextInputCancelledMovesOnlyTheCheck", InputStateTransition<4>},
    {"WithoutChoiceToAFileConfirmed", InputStateTransition<5>},
    {"WithoutChoiceCancelledAgain", InputStateTransition<6>},
    {"FileChosenConfirmedReplacesThePath", InputStateTransition<7>},
    {"FileChosenCancelledChangesNothing", InputStateTransition<8>},
    {"AConfirmedEmptyNameEmptiesAndDisablesTheInput", AConfirmedEmptyNameEmptiesAndDisablesTheInput},
    {"APastedMebibyteIsTakenAndDigestedWhole", APastedMebibyteIsTakenAndDigestedWhole},
    {"AFileIsReadAgainAtEveryClick", AFileIsReadAgainAtEveryClick},
    {"AClickChangesNothingButTheResult", AClickChangesNothingButTheResult},
    {"InputModesMoveAsTheUserChooses", InputModesMoveAsTheUserChooses},
    {"DigestsTypedTextAsItsCodePage936Bytes", DigestsTypedTextAsItsCodePage936Bytes},
    {"DigestsTheChosenFileNotTheInputBox", DigestsTheChosenFileNotTheInputBox},
    {"EveryInputWithoutADigestSaysWhyInRed", EveryInputWithoutADigestSaysWhyInRed},
    {"ALongDigestShowsProgressAndTakesNoInput", ALongDigestShowsProgressAndTakesNoInput},
    {"EscCancelsALongDigest", EscCancelsALongDigest},
    {"TheCancelButtonCancelsALongDigestAndTheWindowStays", TheCancelButtonCancelsALongDigestAndTheWindowStays},
    {"ClosingTheWindowStopsADigestAndEndsTheLoop", ClosingTheWindowStopsADigestAndEndsTheLoop},
    {"ProgressAfterAFailureIsInTheOrdinaryColour", ProgressAfterAFailureIsInTheOrdinaryColour},
    {"AQuickDigestShowsNoProgress", AQuickDigestShowsNoProgress},
    {"AFileIsReadToItsEndWhateverItsSizeSays", AFileIsReadToItsEndWhateverItsSizeSays},
    {"AFileThatChangesWhileItIsReadHasNoDigest", AFileThatChangesWhileItIsReadHasNoDigest},
    {"ALongDigestOfAFileOfUnknownSizeShowsTheAmountRead", ALongDigestOfAFileOfUnknownSizeShowsTheAmountRead},
    {"EnterInTheInputCalculates", EnterInTheInputCalculates},
    {"EnterOrSpacePressesTheFocusedButton", EnterOrSpacePressesTheFocusedButton},
    {"APasteWithLineBreaksIsTakenWhole", APasteWithLineBreaksIsTakenWhole},
    {"APasteWithAZeroCharacterIsRefusedAndSaysSo", APasteWithAZeroCharacterIsRefusedAndSaysSo},
    {"AFailingHandlerLeavesTheWindowWorking", AFailingHandlerLeavesTheWindowWorking},
    {"ClicksOnLabelsAndBoxesRunNothing", ClicksOnLabelsAndBoxesRunNothing},
    {"CancelClosesTheWindowAndTheLoopReturns", CancelClosesTheWindowAndTheLoopReturns},
    {"ClosingAnIdleWindowClosesIt", ClosingAnIdleWindowClosesIt},
    {"ResultBoxHintsThatItTakesAnExpectedDigest", ResultBoxHintsThatItTakesAnExpectedDigest},
    {"WithoutAnExpectationTheDigestLooksAsBeforeAndSaysWhatItIsOf",
     WithoutAnExpectationTheDigestLooksAsBeforeAndSaysWhatItIsOf},
    {"ADigestTypedIntoTheResultBoxIsChecked", ADigestTypedIntoTheResultBoxIsChecked},
    {"TheProgramsOwnDigestIsNoExpectation", TheProgramsOwnDigestIsNoExpectation},
    {"AFailureIsNeverCompared", AFailureIsNeverCompared},
    {"AChecksumFileBesideTheFileIsChecked", AChecksumFileBesideTheFileIsChecked},
    {"AnotherProgramsClipboardIsChecked", AnotherProgramsClipboardIsChecked},
    {"ADigestCopiedFromTheWindowIsNoExpectation", ADigestCopiedFromTheWindowIsNoExpectation, nullptr,
     "Qt's offscreen clipboard keeps no owner; the X11 end-to-end run checks this"},
    {"ATextWhoseUtf8DigestWasExpectedSaysSo", ATextWhoseUtf8DigestWasExpectedSaysSo},
    {"AfterACancelledDialogTheTooltipNamesTheFileDigested", AfterACancelledDialogTheTooltipNamesTheFileDigested},
    {"ADigestWhoseInputChangedShowsGrey", ADigestWhoseInputChangedShowsGrey},
    {"ADroppedFileIsChosenAndDigestedAtOnce", ADroppedFileIsChosenAndDigestedAtOnce},
    {"TwoFilesOrAFolderDroppedChangeNothingHere", TwoFilesOrAFolderDroppedChangeNothingHere},
    {"ADropWhileADigestRunsChangesNothing", ADropWhileADigestRunsChangesNothing},
    {"StartedWithAFileShowsItsDigestCheckedAgainstItsList", StartedWithAFileShowsItsDigestCheckedAgainstItsList,
     StartWithAListedFile},
    {"StartedWithAMissingFileSaysSo", StartedWithAMissingFileSaysSo, StartWithAMissingFile},
    {"StartedWithAMistakeSaysItInTheWindow", StartedWithAMistakeSaysItInTheWindow, StartWithAMistake},
    {"StartedWithABareNameChecksItsList", StartedWithABareNameChecksItsList, StartWithABareName},
    {"StartedWithAFolderListsItsFiles", StartedWithAFolderListsItsFiles, StartWithAFolder},
    {"TheFirstKeysGoToTheInput", TheFirstKeysGoToTheInput},
    {"TheFocusComesBackAfterTheDialog", TheFocusComesBackAfterTheDialog},
    {"ADigestTypedAsItIsShownIsChecked", ADigestTypedAsItIsShownIsChecked},
    {"TheInputOnTheClipboardIsNoExpectation", TheInputOnTheClipboardIsNoExpectation},
    {"ADigestOfAnotherFileThanTheBoxShowsSaysSo", ADigestOfAnotherFileThanTheBoxShowsSaysSo},
    {"AShaListBesideTheFileIsChecked", AShaListBesideTheFileIsChecked},
    {"AShaTypedIntoTheResultBoxIsChecked", AShaTypedIntoTheResultBoxIsChecked},
    {"AValueThatIsNoDigestSaysWhy", AValueThatIsNoDigestSaysWhy},
    {"AListNamingTheFileTwiceSaysSo", AListNamingTheFileTwiceSaysSo},
    {"TheChecksumListDroppedItselfSaysSo", TheChecksumListDroppedItselfSaysSo},
    {"ATextExpectedWithEchosLineEndSaysSo", ATextExpectedWithEchosLineEndSaysSo},
    {"ADropIsAnsweredBeforeTheDigestRuns", ADropIsAnsweredBeforeTheDigestRuns},
    {"APasteKeepsALeadingByteOrderMark", APasteKeepsALeadingByteOrderMark},
};

// Expands to a parameterized suite named Window with one test per row of kScenarios.
CORVANE_SCENARIOS(Window, kScenarios);

}  // namespace
}  // namespace corvane::testing
