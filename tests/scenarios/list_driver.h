#pragma once
// A list window of one binding, as a user (or a screen reader) meets it:
// the rows as the real view draws them, the summary and progress lines,
// its buttons and keys. Each binding's test program implements it over its
// real widgets; the list scenarios are the same for both.

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/core/adapter.h"
#include "runtime/core/list_window.h"

namespace corvane::testing {

class ListDriver {
 public:
  virtual ~ListDriver() = default;

  virtual bool Open() const = 0;
  virtual std::u16string Title() const = 0;
  virtual std::vector<std::u16string> Headers() const = 0;
  virtual std::size_t RowCount() const = 0;
  // A row's cells as the view shows them, left to right.
  virtual std::vector<std::u16string> Row(std::size_t row) const = 0;
  virtual std::u16string Summary() const = 0;
  virtual bool SummaryInFailureColour() const = 0;
  virtual std::u16string Progress() const = 0;
  virtual std::u16string ButtonCaption(ListButton button) const = 0;
  virtual bool ButtonEnabled(ListButton button) const = 0;
  // Whether the window has the button at all.
  virtual bool ButtonShown(ListButton button) const = 0;
  // A click on the button, as the mouse makes it.
  virtual void Press(ListButton button) = 0;
  // The drop-down's label and entries as shown (none: the window has none),
  // the entry shown as chosen, and the user picking entry `choice` with the
  // keyboard, as a user does.
  virtual std::u16string ChoiceLabel() const = 0;
  virtual std::vector<std::u16string> Choices() const = 0;
  virtual std::size_t Chosen() const = 0;
  virtual void Choose(std::size_t choice) = 0;
  // A key pressed while the rows have the focus.
  virtual void PressKey(Key key) = 0;
  // The user selects these rows (counted from the top) and presses Ctrl+C.
  virtual void CopyRows(const std::vector<std::size_t>& rows) = 0;
  // What is on the clipboard now.
  virtual std::u16string Clipboard() const = 0;
  virtual void CloseFromFrame() = 0;
  // What a screen reader was told at once by this window, in order.
  virtual std::vector<std::u16string> Announced() const = 0;
  // The name a screen reader gives the rows' view, and what it reads of a row.
  virtual std::u16string RowsName() const = 0;
  virtual std::u16string RowSaid(std::size_t row) const = 0;
};

}  // namespace corvane::testing
