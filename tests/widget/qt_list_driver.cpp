#include "tests/widget/qt_list_driver.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <cstdlib>

#include "runtime/core/look.h"
#include "runtime/qt/window_builder.h"

namespace corvane::testing {
namespace {

Qt::Key QtKey(Key key) {
  switch (key) {
    case Key::Enter: return Qt::Key_Return;
    case Key::Space: return Qt::Key_Space;
    case Key::Escape: return Qt::Key_Escape;
    case Key::Help: return Qt::Key_F1;
  }
  return Qt::Key_unknown;
}

class QtListDriver final : public ListDriver {
 public:
  explicit QtListDriver(QPointer<qt::ListWidget> widget) : w_(std::move(widget)) {}

  bool Open() const override { return w_ && w_->isVisible(); }
  std::u16string Title() const override { return w_->windowTitle().toStdU16String(); }
  std::vector<std::u16string> Headers() const override {
    std::vector<std::u16string> headers;
    for (int c = 0; c < model()->columnCount(); ++c)
      headers.push_back(model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdU16String());
    return headers;
  }
  std::size_t RowCount() const override { return static_cast<std::size_t>(model()->rowCount()); }
  std::vector<std::u16string> Row(std::size_t row) const override {
    std::vector<std::u16string> cells;
    for (int c = 0; c < model()->columnCount(); ++c)
      cells.push_back(model()->data(model()->index(static_cast<int>(row), c), Qt::DisplayRole).toString().toStdU16String());
    return cells;
  }
  std::u16string Summary() const override { return w_->summary()->text().toStdU16String(); }
  bool SummaryInFailureColour() const override {
    return w_->summary()->palette().color(QPalette::WindowText) == qt::FromColourRef(look::kMismatch);
  }
  std::u16string Progress() const override { return w_->progress()->text().toStdU16String(); }
  std::u16string ButtonCaption(ListButton button) const override {
    return w_->button(button) ? w_->button(button)->text().toStdU16String() : std::u16string();
  }
  bool ButtonEnabled(ListButton button) const override { return w_->button(button) && w_->button(button)->isEnabled(); }
  bool ButtonShown(ListButton button) const override {
    return w_->button(button) && w_->button(button)->isVisibleTo(w_);
  }
  // A button the window does not have takes no click.
  void Press(ListButton button) override {
    QPushButton* pressed = w_->button(button);
    if (!pressed) return;
    QTest::mouseClick(pressed, Qt::LeftButton, {}, QPoint(pressed->width() / 2, pressed->height() / 2));
  }
  std::u16string ChoiceLabel() const override {
    return w_->choice_label() ? w_->choice_label()->text().toStdU16String() : std::u16string();
  }
  std::vector<std::u16string> Choices() const override {
    std::vector<std::u16string> choices;
    if (QComboBox* box = w_->choices())
      for (int i = 0; i < box->count(); ++i) choices.push_back(box->itemText(i).toStdU16String());
    return choices;
  }
  std::size_t Chosen() const override {
    return w_->choices() ? static_cast<std::size_t>(std::max(w_->choices()->currentIndex(), 0)) : 0;
  }
  // With the keyboard, as a user does: the focus on the drop-down, Alt+Down
  // opens its list, Down or Up to the entry, Enter picks it.
  void Choose(std::size_t choice) override {
    QComboBox* box = w_->choices();
    if (!box || choice >= static_cast<std::size_t>(box->count())) return;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* list = box->view();
    const int steps = static_cast<int>(choice) - list->currentIndex().row();
    for (int i = 0; i < std::abs(steps); ++i) QTest::keyClick(list, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    QApplication::processEvents();
  }
  void PressKey(Key key) override {
    w_->view()->setFocus();
    QTest::keyClick(w_->view(), QtKey(key), key == Key::Help ? Qt::ShiftModifier : Qt::NoModifier);
  }
  void CopyRows(const std::vector<std::size_t>& rows) override {
    QItemSelectionModel* selection = w_->view()->selectionModel();
    selection->clearSelection();
    for (const std::size_t row : rows)
      selection->select(model()->index(static_cast<int>(row), 0),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    w_->view()->setFocus();
    QTest::keyClick(w_->view(), Qt::Key_C, Qt::ControlModifier);
  }
  std::u16string Clipboard() const override { return QApplication::clipboard()->text().toStdU16String(); }
  void CloseFromFrame() override { w_->close(); }
  std::vector<std::u16string> Announced() const override { return w_->announced(); }
  std::u16string RowsName() const override {
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(w_->view());
    return view ? view->text(QAccessible::Name).toStdU16String() : std::u16string();
  }
  // What a screen reader reads of a row: its cells, as the view's
  // accessible table gives them.
  std::u16string RowSaid(std::size_t row) const override {
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(w_->view());
    QAccessibleTableInterface* table = view ? view->tableInterface() : nullptr;
    if (!table) return {};
    std::u16string said;
    for (int c = 0; c < table->columnCount(); ++c) {
      QAccessibleInterface* cell = table->cellAt(static_cast<int>(row), c);
      if (!cell) continue;
      if (!said.empty()) said += u"，";
      said += cell->text(QAccessible::Name).toStdU16String();
    }
    return said;
  }

 private:
  QAbstractItemModel* model() const { return w_->view()->model(); }
  QPointer<qt::ListWidget> w_;
};

}  // namespace

std::unique_ptr<ListDriver> MakeQtListDriver(QPointer<qt::ListWidget> widget) {
  return std::make_unique<QtListDriver>(std::move(widget));
}

}  // namespace corvane::testing
