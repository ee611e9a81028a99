#include "runtime/qt/list_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <utility>

#include "runtime/core/look.h"
#include "runtime/qt/accessibility.h"
#include "runtime/qt/file_dialog.h"
#include "runtime/qt/window_builder.h"

namespace corvane::qt {

namespace {

QString Q(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// The rows' view: Ctrl+C asks the core for the rows' words (the view's own
// copy would take one cell).
class RowsView final : public QTableView {
 public:
  RowsView(ListWidget& window, QWidget* parent) : QTableView(parent), window_(window) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      if (ListWindowEvents* events = window_.events()) events->CopyAsked();
      return event->accept();
    }
    QTableView::keyPressEvent(event);
  }

 private:
  ListWidget& window_;
};

class QtListWindow final : public ListWindow {
 public:
  explicit QtListWindow(ListWidget* widget) : widget_(widget) {}
  // Maybe from inside the widget's own close: it goes once that is over.
  ~QtListWindow() override {
    if (!widget_) return;
    widget_->Detach();
    widget_->close();  // the program ends with its last window, this one too
    widget_->deleteLater();
  }
  void SetRowCount(std::size_t rows) override { widget_->model()->SetRows(rows); }
  void Redraw() override { widget_->model()->Redraw(); }
  void SetSummary(std::u16string_view text, bool failure) override { widget_->SetSummary(Q(text), failure); }
  void SetProgress(std::u16string_view text) override { widget_->progress()->setText(Q(text)); }
  // A button the window does not have stays out of it.
  void SetButton(ListButton button, std::u16string_view caption, bool enabled) override {
    QPushButton* shown = widget_->button(button);
    if (!shown) return;
    shown->setText(Q(caption));
    shown->setEnabled(enabled);
  }
  void Announce(std::u16string_view text) override { widget_->Announce(Q(text)); }
  std::vector<std::size_t> SelectedRows() const override {
    std::vector<std::size_t> rows;
    for (const QModelIndex& index : widget_->view()->selectionModel()->selectedRows())
      rows.push_back(static_cast<std::size_t>(index.row()));
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  void PutOnClipboard(std::u16string_view text) override { QApplication::clipboard()->setText(Q(text)); }
  std::optional<std::filesystem::path> AskSavePath(const SaveQuestion& question) override {
    if (!widget_) return std::nullopt;
    const std::optional<QString> chosen = AskForFileToSave(widget_, question);
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    return std::filesystem::path(chosen->toStdU16String());
  }
  void StartTicks(std::chrono::milliseconds every) override { widget_->ticks()->start(every); }
  void StopTicks() override { widget_->ticks()->stop(); }

 private:
  QPointer<ListWidget> widget_;
};

}  // namespace

// ---- The rows

ListModel::ListModel(const ListWindowLook& look, ListWindowEvents& events, QObject* parent)
    : QAbstractTableModel(parent), events_(&events) {
  for (const ListColumn& column : look.columns) headers_.push_back(Q(column.header));
}

int ListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int ListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

// Nothing is kept: the core words each cell as it is drawn (or read aloud).
QVariant ListModel::data(const QModelIndex& index, int role) const {
  if (!events_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) return {};
  return Q(events_->Cell(static_cast<std::size_t>(index.row()), static_cast<std::size_t>(index.column())));
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= static_cast<int>(headers_.size()))
    return QAbstractTableModel::headerData(section, orientation, role);
  return headers_[static_cast<std::size_t>(section)];
}

void ListModel::SetRows(std::size_t rows) {
  const int count = static_cast<int>(std::min<std::size_t>(rows, INT_MAX));
  if (count > rows_) {
    beginInsertRows({}, rows_, count - 1);
    rows_ = count;
    endInsertRows();
  } else if (count < rows_) {
    beginResetModel();
    rows_ = count;
    endResetModel();
  }
}

void ListModel::Redraw() {
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1), {Qt::DisplayRole});
}

// ---- The window

ListWidget::ListWidget(const ListWindowLook& look, ListWindowEvents& events) : events_(&events) {
  setWindowTitle(Q(look.title));
  view_ = new RowsView(*this, this);
  model_ = new ListModel(look, events, this);
  view_->setModel(model_);
  view_->setAccessibleName(Q(look.rows_name));
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setWordWrap(false);
  view_->setTabKeyNavigation(false);  // Tab leaves the rows for the summary and the buttons
  view_->verticalHeader()->hide();
  // Rows of one height: a million of them cost the view nothing to place.
  view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + view_->fontMetrics().height() / 2);
  // A column's characters at the width of a digit, which fonts draw wider
  // than their average character: a digest's 32 digits show whole. Each
  // cell keeps a character's room for its margins.
  const int average = view_->fontMetrics().averageCharWidth();
  const int unit = std::max(average, view_->fontMetrics().horizontalAdvance(QLatin1Char('0')));
  int width = 0;
  for (std::size_t i = 0; i < look.columns.size(); ++i) {
    const int column = unit * look.columns[i].characters + average;
    view_->horizontalHeader()->resizeSection(static_cast<int>(i), column);
    width += column;
  }
  view_->horizontalHeader()->setStretchLastSection(true);
  summary_ = new QLabel(this);
  summary_->setWordWrap(true);
  summary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  summary_->setFocusPolicy(Qt::StrongFocus);  // Tab reaches the verdict, to read or copy it
  progress_ = new QLabel(this);
  auto* buttons = new QHBoxLayout;
  // Made after the lines and before the buttons: Tab takes them in that order.
  if (!look.choices.empty()) {
    choice_label_ = new QLabel(Q(look.choice_label), this);
    choices_ = new QComboBox(this);
    for (const std::u16string& choice : look.choices) choices_->addItem(Q(choice));
    choices_->setCurrentIndex(static_cast<int>(std::min(look.chosen, look.choices.size() - 1)));
    choice_label_->setBuddy(choices_);  // its access key, and the name a screen reader gives the drop-down
    // Only the user's pick is reported (activated, not currentIndexChanged),
    // and only a change: the same entry picked again changes nothing.
    connect(choices_, &QComboBox::activated, this, [this](int index) {
      if (index < 0 || index == reported_choice_) return;
      reported_choice_ = index;
      if (events_) events_->Chose(static_cast<std::size_t>(index));
    });
    reported_choice_ = choices_->currentIndex();
    buttons->addWidget(choice_label_);
    buttons->addWidget(choices_);
  }
  // A button whose caption is empty is not made: the window does not have it.
  for (std::size_t i = 0; i < kListButtons; ++i) {
    if (i >= look.buttons.size() || look.buttons[i].empty()) continue;
    buttons_[i] = new QPushButton(Q(look.buttons[i]), this);
    buttons_[i]->setAutoDefault(false);
    connect(buttons_[i], &QPushButton::clicked, this, [this, i] {
      if (events_) events_->Pressed(static_cast<ListButton>(i));
    });
    buttons->addWidget(buttons_[i]);
  }
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addWidget(summary_);
  layout->addWidget(progress_);
  layout->addLayout(buttons);
  ticks_ = new QTimer(this);
  connect(ticks_, &QTimer::timeout, this, [this] {
    if (events_) events_->Tick();
  });
  announcer_ = NewAnnouncer(this);
  // Wide enough for the columns, tall enough for a screenful of rows, in
  // the font's own measure.
  resize(width + 4 * average, view_->verticalHeader()->defaultSectionSize() * 18);
}

void ListWidget::Detach() {
  events_ = nullptr;
  model_->Detach();
  ticks_->stop();
}

void ListWidget::SetSummary(const QString& text, bool failure) {
  summary_->setText(text);
  failure_ = failure;
  QPalette palette = summary_->palette();
  palette.setColor(QPalette::WindowText, failure ? FromColourRef(look::kMismatch)
                                                 : QApplication::palette(summary_).color(QPalette::WindowText));
  summary_->setPalette(palette);
}

void ListWidget::Announce(const QString& text) {
  announced_.push_back(text.toStdU16String());
  qt::Announce(announcer_, text);
}

void ListWidget::closeEvent(QCloseEvent* event) {
  event->accept();
  if (ListWindowEvents* events = std::exchange(events_, nullptr)) events->Closed();  // may let this window go
}

void ListWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && events_ &&
      events_->KeyPressed(Key::Escape))
    return event->accept();
  QWidget::keyPressEvent(event);
}

std::unique_ptr<ListWindow> OpenListWindow(const ListWindowLook& look, ListWindowEvents& events,
                                           QPointer<ListWidget>* opened) {
  auto* widget = new ListWidget(look, events);
  if (opened) *opened = widget;
  widget->show();
  return std::make_unique<QtListWindow>(widget);
}

}  // namespace corvane::qt
