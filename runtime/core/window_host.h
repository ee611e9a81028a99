#pragma once
// The windows the program loads, and the rules of their controls: each
// window is built from its form, its controls found by name or by address;
// a click runs the control's handler (one at a time, through the run),
// checking a radio button clears the others of its group; the keyboard's
// Enter, Space and Shift+F1; the focus never left on nothing; a failure
// shows in its control's failure colour, anything else in the ordinary
// one, with the words each control says of its content kept for Shift+F1.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/core/adapter.h"
#include "runtime/core/run.h"
#include "runtime/core/value_tags.h"
#include "runtime/form.h"
#include "runtime/runtime.h"

namespace corvane {

class WindowHost {
 public:
  // What the host tells the parts that follow the edit boxes' texts.
  struct Hooks {
    // The program set an edit box's text; `read`: where that text was read.
    std::function<void(ControlRef box, const Origin* read)> program_wrote;
    // The user changed an edit box's text.
    std::function<void(ControlRef box)> user_wrote;
    // A handler ran to its end (or a user's edit was taken).
    std::function<void()> settled;
  };

  WindowHost(std::span<const Form* const> forms, Adapter& adapter, Run& run);
  void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // ---- Windows
  // Builds the window of `window_id` from its form: false for a window the
  // program does not declare, or one loaded already.
  bool Load(std::uint32_t window_id);
  void Close(std::uint32_t window);
  bool IsOpen(std::uint32_t window) const { return adapter_.IsOpen(window); }
  bool AnyOpen() const;

  // ---- Controls
  std::optional<ControlRef> Find(ControlAddress control) const;
  // The control of a loaded window by its form name; nullopt for no name.
  std::optional<ControlRef> Named(std::uint32_t window, const char* name) const;
  const FormEntry* EntryOf(ControlRef control) const;
  // The window's form, once it is loaded.
  const Form* FormOf(std::uint32_t window) const;
  // The box where the window reports a long operation, its failures and
  // the digest with its verdict.
  std::optional<ControlRef> ResultBox(std::uint32_t window) const;
  // The radio buttons' checks, in the form's order.
  std::vector<bool> RadioChecks(std::uint32_t window) const;

  // ---- Properties
  // A radio button's check, a control's disabled state, an edit box's
  // content (a text that knows where it was read).
  Result Read(ControlRef control, Property property) const;
  void Write(ControlRef control, Property property, std::int32_t integer);
  // Shows the program's text in an edit box: a failure in the box's
  // failure colour (and said aloud), anything else in the ordinary one.
  void ShowText(ControlRef control, const std::string& cp936, bool failure, const Origin* read = nullptr);
  // The same in the window's result box, if it is open.
  void ShowMessage(std::uint32_t window, const char* utf8, bool failure);
  // The mark, warning and words beside a control, kept for Shift+F1.
  void Describe(ControlRef control, Mark mark, bool warning, std::u16string description);
  // The text colour a box's own background needs (nullopt: the system's).
  std::optional<std::uint32_t> OrdinaryColour(ControlRef control, std::uint32_t on_background) const;

  // ---- What the user does
  void Clicked(ControlRef control);
  bool KeyPressed(ControlRef control, Key key);
  void Edited(ControlRef control);
  void CloseRequested(std::uint32_t window);

 private:
  struct WindowState {
    const Form* form;
    std::map<int, bool> failures;             // edit boxes that show a failure
    std::map<int, std::u16string> described;  // what each control says of its content
  };

  void Dispatch(ControlRef control, Handler handler);
  void CheckInGroup(ControlRef radio);
  // The input box is named for what it takes: a text, or in file mode a file.
  void NameByLabels(std::uint32_t window);
  void NameTheInput(std::uint32_t window);
  void Undecorate(ControlRef box);

  std::span<const Form* const> forms_;
  Adapter& adapter_;
  Run& run_;
  Hooks hooks_;
  std::map<std::uint32_t, WindowState> windows_;
  bool writing_ = false;  // the program sets an edit box's text
};

}  // namespace corvane
