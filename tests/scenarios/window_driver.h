#pragma once
// One binding's real window, built by the runtime core from the program's
// form and driven as a user (or a program) drives it. Each binding's test
// program implements the toolkit's part; the scenarios are the same for
// both. Controls are named by their form names.

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/adapter.h"
#include "runtime/core/runtime_core.h"
#include "tests/scenarios/list_driver.h"

namespace corvane::testing {

// Passes every call of the program on to the core, and counts them.
class CountingRuntime final : public Runtime {
 public:
  explicit CountingRuntime(Runtime*& real) : real_(real) {}
  int calls = 0;
  std::vector<Command> commands;
  Result ReadProperty(ControlAddress c, Property p, std::int32_t i) override {
    return ++calls, real_->ReadProperty(c, p, i);
  }
  void WriteProperty(ControlAddress c, Property p, std::int32_t i, std::int32_t n) override {
    ++calls, real_->WriteProperty(c, p, i, n);
  }
  void WriteProperty(ControlAddress c, Property p, std::int32_t i, const Value* t) override {
    ++calls, real_->WriteProperty(c, p, i, t);
  }
  void ReleaseValue(Value* v) override { ++calls, real_->ReleaseValue(v); }
  Result RunCommand(Command c, std::span<const Argument> a) override {
    return ++calls, commands.push_back(c), real_->RunCommand(c, a);
  }
  void LoadWindow(std::uint32_t id) override { real_->LoadWindow(id); }
  void RunMessageLoop(std::int32_t p) override { real_->RunMessageLoop(p); }
  void ExitProgram(std::int32_t s) override { real_->ExitProgram(s); }

 private:
  Runtime*& real_;
};

// Where a control sits in its window (the window's own: its client size).
struct Rect {
  int left, top, width, height;
  friend bool operator==(const Rect&, const Rect&) = default;
};

class WindowDriver {
 public:
  virtual ~WindowDriver();

  // ---- The toolkit's part.
  // A click of the mouse: press and release on the control.
  virtual void Click(std::string_view control) = 0;
  // A click made by a program: accessibility's press, BM_CLICK.
  virtual void Invoke(std::string_view control) = 0;
  // The key pressed while the control has the focus.
  virtual void PressKey(std::string_view control, Key key) = 0;
  virtual void Type(std::string_view control, std::u16string_view text) = 0;
  // Keys and characters sent wherever the keyboard focus is.
  virtual void PressKeyAtFocus(Key key) = 0;
  virtual void TypeAtFocus(std::u16string_view text) = 0;
  // The control that has the keyboard focus: its form name, or "".
  virtual std::string Focused() const = 0;
  // What a file dialog does to the window while it shows: takes the focus.
  virtual void DialogTakesFocus() = 0;
  // Puts `clipboard` on the clipboard and pastes it into the control.
  virtual void Paste(std::string_view control, std::u16string_view clipboard) = 0;
  // Pastes what is on the clipboard now (Ctrl+V).
  virtual void PasteClipboard(std::string_view control) = 0;
  // The user empties the box: selects its whole text and deletes it.
  virtual void ClearByUser(std::string_view control) = 0;
  virtual void CloseFromFrame() = 0;
  // Files dropped on the window, as a file manager drops them, and all the
  // window does about them.
  void Drop(const std::vector<std::u16string>& paths) {
    DeliverDrop(paths);
    RunPendingEvents();
  }
  // The drop alone, as the toolkit delivers it: whether the window took it.
  virtual bool DeliverDrop(const std::vector<std::u16string>& paths) = 0;
  // Runs what the window has queued for later.
  virtual void RunPendingEvents() = 0;
  // Another program puts a text on the clipboard.
  virtual void PutOnClipboardFromAnotherProgram(std::u16string_view text) = 0;
  // The user copies the whole text of the control (select all, copy).
  virtual void CopyFrom(std::string_view control) = 0;
  // Runs `what` from inside the window's event handling, `after` from now.
  virtual void Meanwhile(std::chrono::milliseconds after, std::function<void()> what) = 0;

  virtual std::u16string Text(std::string_view control) const = 0;
  virtual bool Checked(std::string_view control) const = 0;
  virtual bool Enabled(std::string_view control) const = 0;
  // The colour the control's text paints in, 0xBBGGRR (black: 0).
  virtual std::uint32_t TextColour(std::string_view control) const = 0;
  bool InFailureColour(std::string_view control) const { return TextColour(control) == 0x0000FF; }
  // The mark beside the control's text, its tooltip (which is also its
  // accessible description where the system has one) and its grey hint.
  virtual Mark MarkOf(std::string_view control) const = 0;
  // Whether the box shows its warning sign.
  virtual bool Warned(std::string_view control) const = 0;
  // The words of the mark (`warning`: of the warning sign) where the
  // toolkit gives them: Qt's sign is an image named by them; a Windows
  // sign, painted over the box, shows them as its tooltip where the mouse
  // rests on it. Empty when no such sign shows.
  virtual std::u16string SignWords(std::string_view control, bool warning) = 0;
  virtual std::u16string Tooltip(std::string_view control) const = 0;
  virtual std::u16string Hint(std::string_view control) const = 0;
  // The words Shift+F1 shows now, whole; empty when nothing shows.
  virtual std::u16string HelpShown() const = 0;
  // The control's tooltip as the mouse shows it: where, on the screen.
  virtual Rect ShownTooltip(std::string_view control) = 0;
  // The work area of the screen the window shows on.
  virtual Rect Screen() const = 0;
  // The control's font: its size in pixels, and the width of its average character.
  virtual int FontPixels(std::string_view control) const = 0;
  virtual int AverageCharacterWidth(std::string_view control) const = 0;
  // The side of the mark beside the control's text, in pixels (0: none).
  virtual int MarkSide(std::string_view control) const = 0;
  // Before the window loads (a scenario's prepare step): the system's text
  // is `points` large, as a user with a larger text size has it.
  virtual void UseSystemFont(int points) = 0;
  // What a screen reader was told at once, wherever the focus was, in order.
  virtual std::vector<std::u16string> Announced() const = 0;
  // Every text the program wrote into the edit box since the window loaded,
  // in order (where the toolkit cannot tell, the user's edits too).
  virtual std::vector<std::u16string> TextsShown(std::string_view control) const = 0;
  virtual bool WindowOpen() const = 0;
  // How the window is built: where a control sits (nullopt: it has no
  // widget), its caption (the window's: its title), whether it shows, takes
  // Tab, and which control Tab moves on to; whether the window can be resized.
  virtual std::optional<Rect> Geometry(std::string_view control) const = 0;
  virtual std::u16string Caption(std::string_view control) const = 0;
  virtual bool Visible(std::string_view control) const = 0;
  virtual bool TabStop(std::string_view control) const = 0;
  virtual std::string NextTabStop(std::string_view control) const = 0;
  virtual bool Resizable() const = 0;
  // Names that open a device, not a file.
  virtual std::vector<std::u16string> DevicePaths() const = 0;
  // The list window the program opened last, while it is open; else null.
  virtual ListDriver* List() { return nullptr; }

  // ---- What both share: the core, a scripted file dialog, scratch files.
  RuntimeCore& core() { return *core_; }
  // The dialog's next answer: a path, or nullopt for a cancel.
  void AnswerDialog(std::optional<std::u16string> answer) { answers_.push_back(std::move(answer)); }
  // The save dialog's next answer, and what it was asked last.
  void AnswerSave(std::optional<std::filesystem::path> answer) { save_answers_.push_back(std::move(answer)); }
  const std::optional<SaveQuestion>& save_asked() const { return save_asked_; }
  int dialogs_shown() const { return dialogs_shown_; }
  // A scratch file holding `content`; its path as the dialog gives it.
  std::u16string WriteFile(std::u16string_view name, std::string_view content);
  std::u16string ScratchFolder() const { return dir_.u16string(); }
  void RunMessageLoop();
  // How many calls the program's handlers have made of the runtime, and
  // the commands among them.
  int handler_calls() const { return counter_.calls; }
  const std::vector<Command>& handler_commands() const { return counter_.commands; }
  // The open-file dialog's file name, as the handlers read it.
  std::u16string DialogFileName();

 protected:
  // Installs the core on `adapter` and loads the main window; `prepare`
  // runs before, as a command line would.
  void Start(Adapter& adapter, void (*prepare)(WindowDriver&) = nullptr);
  void Stop();

 private:
  std::unique_ptr<RuntimeCore> core_;
  Runtime* installed_ = nullptr;
  CountingRuntime counter_{installed_};
  std::deque<std::optional<std::u16string>> answers_;
  std::deque<std::optional<std::filesystem::path>> save_answers_;
  std::optional<SaveQuestion> save_asked_;
  int dialogs_shown_ = 0;
  std::filesystem::path dir_;
};

// The binding's driver, made by its test program.
std::unique_ptr<WindowDriver> MakeWindowDriver(void (*prepare)(WindowDriver&));

}  // namespace corvane::testing
