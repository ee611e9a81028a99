#pragma once
// What a binding does for a list window, the program's second window: one
// row for each entry of a checksum list (next, each file given), drawn on
// demand from the core (a virtual list: a million rows cost the toolkit
// nothing until they show), a summary line, a progress line and a row of
// buttons. The core decides every word, every order and every rule; the
// binding draws and reports, as for the form's window. Texts are UTF-16.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

enum class Key;

// The buttons under the rows, left to right.
enum class ListButton { Stop, ProblemsFirst, Copy, Save };
inline constexpr std::size_t kListButtons = 4;

// A column: its header, and how many average characters wide it starts.
struct ListColumn {
  std::u16string header;
  int characters = 10;
};

// What the window shows before any row.
struct ListWindowLook {
  std::u16string title;                 // the list's name
  std::u16string rows_name;             // what a screen reader calls the rows' view
  std::vector<ListColumn> columns;      // left to right
  // Captions, by ListButton, with their access keys ("停止(&S)"); a window
  // has no button whose caption is empty (a checksum list's has no Save).
  std::vector<std::u16string> buttons;
  // A drop-down list before the buttons, with its label ("算法(&A)："), one
  // entry each (the algorithms a list of files can be digested in); the
  // window has none when `choices` is empty.
  std::u16string choice_label;
  std::vector<std::u16string> choices;
  std::size_t chosen = 0;
};

// What the system's save dialog is asked.
struct SaveQuestion {
  std::u16string title;
  std::filesystem::path folder;  // where it opens
  std::u16string name;           // the file name it offers
  std::u16string filter;         // the one entry of its type list, as "校验清单 (*)"
  // The dialog's type column, as the open dialog's (FileQuestion): told by
  // the name alone, so that no file is read to guess its type.
  std::u16string folder_type;
  std::u16string file_type;
  std::u16string suffix_type;  // "%1 文件"
};

// What the user does in a list window, as the binding reports it.
class ListWindowEvents {
 public:
  virtual ~ListWindowEvents() = default;
  // The text of a cell the view is about to draw (row: the row on show,
  // counted from the top; column: by the look's columns).
  virtual std::u16string Cell(std::size_t row, std::size_t column) = 0;
  virtual void Pressed(ListButton button) = 0;
  // The user picked the drop-down's entry `choice` (by the look's choices).
  virtual void Chose(std::size_t choice) = 0;
  // A key pressed anywhere in the window: whether the core took it.
  virtual bool KeyPressed(Key key) = 0;
  // The user asks to copy (Ctrl+C in the rows): the core answers with
  // PutOnClipboard.
  virtual void CopyAsked() = 0;
  // The user closes the window from its frame; the window is gone after.
  virtual void Closed() = 0;
  // The ticks asked for with StartTicks.
  virtual void Tick() = 0;
};

// A list window, built by the binding; its destruction closes it.
class ListWindow {
 public:
  virtual ~ListWindow() = default;
  // How many rows show; the view asks Cell for those it draws.
  virtual void SetRowCount(std::size_t rows) = 0;
  // The rows' texts changed: those on show are drawn again.
  virtual void Redraw() = 0;
  // The summary line under the rows, in the failure colour when `failure`.
  virtual void SetSummary(std::u16string_view text, bool failure) = 0;
  virtual void SetProgress(std::u16string_view text) = 0;
  virtual void SetButton(ListButton button, std::u16string_view caption, bool enabled) = 0;
  // Said by a screen reader at once, wherever the focus is.
  virtual void Announce(std::u16string_view text) = 0;
  // The rows selected, counted from the top as on show, in order.
  virtual std::vector<std::size_t> SelectedRows() const = 0;
  virtual void PutOnClipboard(std::u16string_view text) = 0;
  // The system's save dialog, modal to this window, with the overwrite
  // question its system asks: the path chosen, or none when cancelled.
  virtual std::optional<std::filesystem::path> AskSavePath(const SaveQuestion& question) = 0;
  // Tick every `every` until StopTicks, from the window's event loop.
  virtual void StartTicks(std::chrono::milliseconds every) = 0;
  virtual void StopTicks() = 0;
};

}  // namespace corvane
