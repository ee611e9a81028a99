#pragma once
// A list window on Qt: a top-level window with the rows in a QTableView
// over a model that asks the core for each cell it draws (nothing is kept
// per row), the summary and progress lines under them, and a row of a
// drop-down (where the look has choices) and the buttons.
// Esc, Ctrl+C in the rows and the close are reported to the core; ticks
// come from a QTimer; announcements go through the program's notification.

#include <QAbstractTableModel>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/list_window.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace corvane::qt {

// The rows, as the view asks for them.
class ListModel final : public QAbstractTableModel {
 public:
  ListModel(const ListWindowLook& look, ListWindowEvents& events, QObject* parent);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void SetRows(std::size_t rows);
  void Redraw();
  void Detach() { events_ = nullptr; }

 private:
  std::vector<QString> headers_;
  ListWindowEvents* events_;
  int rows_ = 0;
};

class ListWidget final : public QWidget {
 public:
  ListWidget(const ListWindowLook& look, ListWindowEvents& events);
  // The core has let the window go: nothing more is reported.
  void Detach();

  QTableView* view() const { return view_; }
  ListModel* model() const { return model_; }
  QLabel* summary() const { return summary_; }
  QLabel* progress() const { return progress_; }
  // Null for a button the window does not have (its caption in the look was empty).
  QPushButton* button(ListButton button) const { return buttons_[static_cast<std::size_t>(button)]; }
  // The drop-down and its label; null when the look has no choices.
  QLabel* choice_label() const { return choice_label_; }
  QComboBox* choices() const { return choices_; }
  QTimer* ticks() const { return ticks_; }
  bool failure() const { return failure_; }
  void SetSummary(const QString& text, bool failure);
  void Announce(const QString& text);
  // What a screen reader was told, in order (Qt keeps no record of it).
  const std::vector<std::u16string>& announced() const { return announced_; }
  ListWindowEvents* events() const { return events_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ListWindowEvents* events_;
  QTableView* view_;
  ListModel* model_;
  QLabel* summary_;
  QLabel* progress_;
  QLabel* choice_label_ = nullptr;
  QComboBox* choices_ = nullptr;
  QPushButton* buttons_[kListButtons] = {};
  QTimer* ticks_;
  QWidget* announcer_;
  bool failure_ = false;
  int reported_choice_ = -1;  // the entry the core last heard of (or was set up with)
  std::vector<std::u16string> announced_;
};

// Opens and shows a list window; `opened` (if given) is told its widget.
std::unique_ptr<ListWindow> OpenListWindow(const ListWindowLook& look, ListWindowEvents& events,
                                           QPointer<ListWidget>* opened = nullptr);

}  // namespace corvane::qt
