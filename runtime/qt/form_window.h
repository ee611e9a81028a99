#pragma once
// A window built from a form, on Linux: Qt widgets in the form's places,
// scaled to the application's font, Tab in the order they read. Its edit
// boxes take pastes as the core says (Ctrl+V, their menu, the X11
// selection), show the core's marks beside their text and its words as
// their tooltip and accessible description.

#include <QClipboard>
#include <QPointer>
#include <vector>

#include "runtime/core/adapter.h"
#include "runtime/form.h"
#include "runtime/qt/window.h"

class QLineEdit;

namespace corvane::qt {

class FormWindow final : public Window {
 public:
  // Builds the window and its widgets, and shows it.
  FormWindow(const Form& form, const std::vector<int>& reading_order, AdapterEvents& events);

  QWidget* Widget(int index) const override;
  bool Input(int index, QWidget* widget, QEvent& event) override;
  bool Tooltip(int index, QWidget* widget, const QHelpEvent& help) override;

  void SetTextColour(int index, std::optional<std::uint32_t> colour);
  void Decorate(int index, const Decoration& decoration);
  void SetHint(int index, std::u16string_view hint, std::optional<std::uint32_t> colour);
  // Shift+F1's answer under the control, said at once as news of it.
  void ShowHelp(int index, std::u16string_view text);

 private:
  QLineEdit* Edit(int index) const;
  void ShowContextMenu(QLineEdit* edit, int index, const QPoint& at);
  void Paste(QLineEdit* edit, int index, QClipboard::Mode mode);

  std::vector<QPointer<QWidget>> controls_;  // in the form's order; null for a control never drawn
};

}  // namespace corvane::qt
