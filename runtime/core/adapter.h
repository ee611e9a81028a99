#pragma once
// What a platform binding does for the runtime core: only what a toolkit
// must. It builds a form's widgets, gets and sets their texts, states and
// colours, asks for a file, runs pending events and closes windows; and it
// reports what the user does (a click, a key, a paste, a close request) to
// the core, which holds every rule. Texts cross here as UTF-16.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/list_window.h"
#include "runtime/form.h"

namespace corvane {

// A control of a built window: the window's id and the control's place
// among its form's controls.
struct ControlRef {
  std::uint32_t window;
  int index;
  friend auto operator<=>(const ControlRef&, const ControlRef&) = default;
};

// Help: Shift+F1, "What's This": what the control says of its content.
enum class Key { Enter, Space, Escape, Help };

// What the user did, as a binding reports it to the core.
class AdapterEvents {
 public:
  virtual ~AdapterEvents() = default;
  // A click on a button or a radio button, by the mouse, the keyboard or a
  // program. The toolkit has changed no checked state: the core does.
  virtual void Clicked(ControlRef control) = 0;
  // A key pressed on a control (index -1: on the window itself). True when
  // the core has taken it and the toolkit must not act on it.
  virtual bool KeyPressed(ControlRef control, Key key) = 0;
  // A text the user pastes into an edit box: what to insert, or nothing.
  virtual std::optional<std::u16string> Pasted(ControlRef control, std::u16string_view text) = 0;
  // The user asks to close the window from its frame.
  virtual void CloseRequested(std::uint32_t window) = 0;
  // The text of an edit box changed (by the user, or by the program).
  virtual void Edited(ControlRef control) = 0;
  // The user chose an item the core put in the window's own menu.
  virtual void WindowMenuChosen(std::uint32_t window, std::size_t item) = 0;
  // Files (or folders) dropped on the window: their paths.
  virtual void Dropped(std::uint32_t window, const std::vector<std::filesystem::path>& paths) = 0;
  // The same, as the text/uri-list a file manager drops.
  virtual void DroppedUris(std::uint32_t window, std::string_view uri_list) = 0;
};

// An item of the window's own menu (Windows' system menu, Alt+Space).
struct WindowMenuItem {
  std::u16string label;
  bool checked = false;
  char16_t access_key = 0;  // the letter that chooses it from the keyboard; 0: none
};

// How a digest shows: as it is, agreeing with the expected one, not, beside
// something that could not be checked against it, or from an input since
// changed.
enum class Mark { None, Match, Mismatch, Unknown, Stale };

// What shows beside an edit box's text, not in it: a mark at its end and a
// warning sign at its start, each with its words (for its tooltip, or where
// the toolkit makes it an image of its own, its accessible name), and the
// words of the box's tooltip and accessible description. Empty words: none.
struct Decoration {
  Mark mark = Mark::None;
  std::u16string mark_words;
  bool warning = false;
  std::u16string warning_words;
  std::u16string description;
};

// What the system's open-file dialog shows: its title, the name of its one
// filter (every file), and the folder it starts in (empty: the system's
// choice); where the toolkit's own dialog names the entries' types, the
// words for a folder, a file, and a file of a suffix ("%1" the suffix).
struct FileQuestion {
  std::u16string title;
  std::u16string every_file;
  std::u16string folder;
  std::u16string folder_type;
  std::u16string file_type;
  std::u16string suffix_type;
};

class Adapter {
 public:
  virtual ~Adapter() = default;
  virtual void Attach(AdapterEvents& events) = 0;

  // Builds the window and every control of its form, and shows it. The
  // controls are created, and Tab goes through them, in `reading_order`
  // (indices of the form's controls, as they read on screen).
  virtual void BuildWindow(const Form& form, const std::vector<int>& reading_order) = 0;
  virtual void CloseWindow(std::uint32_t window) = 0;
  virtual bool IsOpen(std::uint32_t window) const = 0;

  virtual std::u16string Text(ControlRef control) const = 0;
  virtual void SetText(ControlRef control, std::u16string_view text) = 0;
  virtual bool Enabled(ControlRef control) const = 0;
  virtual void SetEnabled(ControlRef control, bool enabled) = 0;
  virtual bool Checked(ControlRef control) const = 0;
  virtual void SetChecked(ControlRef control, bool checked) = 0;
  // The control of the window that has the keyboard focus, if any.
  virtual std::optional<ControlRef> Focused(std::uint32_t window) const = 0;
  virtual void SetFocus(ControlRef control) = 0;
  // The text colour, 0xBBGGRR; nullopt: the system's.
  virtual void SetTextColour(ControlRef control, std::optional<std::uint32_t> colour) = 0;
  // The mark and the warning sign beside an edit box's text, and its words.
  virtual void Decorate(ControlRef control, const Decoration& decoration) = 0;
  // The hint an empty edit box shows, in `colour` (nullopt: the system's).
  virtual void SetHint(ControlRef control, std::u16string_view hint, std::optional<std::uint32_t> colour) = 0;
  // The name a screen reader gives the control.
  virtual void SetAccessibleName(ControlRef control, std::u16string_view name) = 0;
  // Has a screen reader say `text` at once, wherever the focus is: news of
  // `control` (the box where a digest or a failure shows).
  virtual void Announce(ControlRef control, std::u16string_view text) = 0;
  // Shows `text` beside the control until the next key or click (the
  // answer to Shift+F1, "What's This"), where the keyboard reaches it and a
  // screen reader says it.
  virtual void ShowHelp(ControlRef control, std::u16string_view text) = 0;
  // The clipboard's text, whole (zeros and all), when another program put
  // it there; else nullopt.
  virtual std::optional<std::u16string> ForeignClipboardText() const = 0;

  // Items after the window's own menu's (a toolkit without one shows none).
  virtual void SetWindowMenu(std::uint32_t window, const std::vector<WindowMenuItem>& items) = 0;

  // The system's open-file dialog over `window`; nullopt when cancelled.
  virtual std::optional<std::u16string> AskForFile(std::uint32_t window, const FileQuestion& question) = 0;

  // Opens a list window, a top-level window of its own, and shows it; its
  // events go to `events` until it is destroyed or the user closes it.
  virtual std::unique_ptr<ListWindow> OpenListWindow(const ListWindowLook& look, ListWindowEvents& events) = 0;

  // While a long operation runs the user's input reaches no control: it
  // is only reported (keys, clicks, close requests).
  virtual void BlockInput(bool blocked) = 0;
  virtual void RunPendingEvents() = 0;
  // Runs `task` later, from the window's event loop (after the event being
  // handled has been answered); never once the window is closed.
  virtual void Post(std::uint32_t window, std::function<void()> task) = 0;
  // Dispatches events until the last window, list windows too, is closed.
  virtual void RunLoop() = 0;
  virtual void Exit(int status) = 0;
};

}  // namespace corvane
