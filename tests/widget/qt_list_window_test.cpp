// The Qt list window is a virtual list: with a million rows, the view asks
// for the cells it draws and no others, also when the rows' texts change
// and when the user moves to the end; and a closed window reports its
// close once, letting the core drop it from inside the close. Its buttons
// (only those the look names), its drop-down and the save dialog, driven
// as a user drives them, report what the user did and nothing else.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "runtime/qt/list_window.h"
#include "tests/widget/qt_list_driver.h"

namespace corvane::testing {
namespace {

// Counts what the view asks of the core.
struct CountingEvents final : ListWindowEvents {
  std::size_t cells = 0;
  std::size_t largest_row = 0;
  int closed = 0;
  std::unique_ptr<ListWindow> window;  // let go on its close, as the core does
  std::u16string Cell(std::size_t row, std::size_t column) override {
    ++cells;
    largest_row = std::max(largest_row, row);
    return u"r" + std::u16string(1, static_cast<char16_t>(u'0' + row % 10)) + u"c" +
           std::u16string(1, static_cast<char16_t>(u'0' + column));
  }
  void Pressed(ListButton) override {}
  void Chose(std::size_t) override {}
  bool KeyPressed(Key) override { return false; }
  void CopyAsked() override {}
  void Closed() override {
    ++closed;
    window.reset();
  }
  void Tick() override {}
};

ListWindowLook LookOfSix() {
  ListWindowLook look;
  look.title = u"SHA256SUMS";
  look.rows_name = u"rows";
  for (const char16_t* header : {u"a", u"b", u"c", u"d", u"e", u"f"}) look.columns.push_back({header, 10});
  look.buttons = {u"&Stop", u"&Order", u"&Copy"};
  return look;
}

TEST(QtListWindow, AMillionRowsCostOnlyTheCellsOnShow) {
  CountingEvents events;
  QPointer<qt::ListWidget> widget;
  events.window = qt::OpenListWindow(LookOfSix(), events, &widget);
  ASSERT_TRUE(widget);
  events.window->SetRowCount(1'000'000);
  QApplication::processEvents();
  QTest::qWait(50);
  EXPECT_EQ(widget->view()->model()->rowCount(), 1'000'000);
  EXPECT_GT(events.cells, 0u) << "the rows on show were drawn";
  EXPECT_LT(events.cells, 6u * 200) << "only the rows on show are asked for";
  EXPECT_LT(events.largest_row, 200u);
  for (int redraw = 0; redraw < 3; ++redraw) {
    events.cells = 0;
    events.window->Redraw();
    QApplication::processEvents();
    EXPECT_LT(events.cells, 6u * 200) << "a redraw asks for the rows on show again, no more";
  }
  events.cells = 0;
  widget->view()->setFocus();
  QTest::keyClick(widget->view(), Qt::Key_End, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_GT(events.largest_row, 999'000u) << "the end is on show";
  EXPECT_LT(events.cells, 6u * 400);
  // Closed by the user: reported once, and the core lets the window go inside it.
  widget->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(events.closed, 1);
  EXPECT_FALSE(events.window);
  EXPECT_FALSE(widget) << "its widgets are gone";
}


// Records what the window reports, and keeps the window.
struct RecordingEvents final : ListWindowEvents {
  std::vector<ListButton> pressed;
  std::vector<std::size_t> chosen;
  std::vector<Key> keys;
  std::unique_ptr<ListWindow> window;
  std::u16string Cell(std::size_t, std::size_t) override { return u"x"; }
  void Pressed(ListButton button) override { pressed.push_back(button); }
  void Chose(std::size_t choice) override { chosen.push_back(choice); }
  bool KeyPressed(Key key) override {
    keys.push_back(key);
    return true;
  }
  void CopyAsked() override {}
  void Closed() override { window.reset(); }
  void Tick() override {}
};

ListWindowLook LookOfFiles() {
  ListWindowLook look = LookOfSix();
  look.title = u"3 个文件";
  look.buttons = {u"停止(&S)", u"问题在前(&P)", u"复制(&C)", u"保存(&V)"};
  look.choice_label = u"算法(&A)：";
  look.choices = {u"MD5", u"SHA-1", u"SHA-256", u"SHA-512"};
  look.chosen = 2;
  return look;
}

class QtListWindowOf : public ::testing::Test {
 protected:
  std::unique_ptr<ListDriver> Open(const ListWindowLook& look) {
    events_.window = qt::OpenListWindow(look, events_, &widget_);
    QApplication::processEvents();
    return MakeQtListDriver(widget_);
  }
  ~QtListWindowOf() override {
    events_.window.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Where a button stands in the window.
  QRect Place(ListButton button) const {
    QPushButton* shown = widget_->button(button);
    return QRect(shown->mapTo(widget_, QPoint(0, 0)), shown->size());
  }

  RecordingEvents events_;
  QPointer<qt::ListWidget> widget_;
};

// A button whose caption is empty or missing is not in the window at all;
// the others follow one another with no gap where it would be.
TEST_F(QtListWindowOf, ButtonsOnlyThoseTheLookNames) {
  struct Case {
    std::vector<std::u16string> captions;
    std::vector<bool> shown;  // by ListButton
  };
  const Case cases[] = {
      {{u"停止(&S)", u"问题在前(&P)", u"复制(&C)"}, {true, true, true, false}},
      {{u"停止(&S)", u"问题在前(&P)", u"复制(&C)", u""}, {true, true, true, false}},
      {{u"停止(&S)", u"", u"复制(&C)", u"保存(&V)"}, {true, false, true, true}},
      {{u"停止(&S)", u"问题在前(&P)", u"复制(&C)", u"保存(&V)"}, {true, true, true, true}},
  };
  for (const Case& c : cases) {
    ListWindowLook look = LookOfSix();
    look.buttons = c.captions;
    std::unique_ptr<ListDriver> list = Open(look);
    SCOPED_TRACE(::testing::PrintToString(c.shown));
    std::vector<QRect> places;
    for (std::size_t i = 0; i < kListButtons; ++i) {
      const ListButton button = static_cast<ListButton>(i);
      EXPECT_EQ(list->ButtonShown(button), c.shown[i]) << "button " << i;
      if (!c.shown[i]) continue;
      EXPECT_EQ(list->ButtonCaption(button), c.captions[i]);
      places.push_back(Place(button));
    }
    // Left to right, each after the one before by the same spacing.
    for (std::size_t i = 1; i < places.size(); ++i) {
      EXPECT_EQ(places[i].top(), places[0].top());
      EXPECT_EQ(places[i].left() - places[i - 1].right(), places[1].left() - places[0].right()) << "no gap at " << i;
    }
    // Told of a button it does not have, the window stays as it is.
    events_.window->SetButton(ListButton::Save, u"保存(&V)", true);
    EXPECT_EQ(list->ButtonShown(ListButton::Save), c.shown[3]);
    events_.window.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Each column as many digits wide as the look says, with room for the
// cell's margins, whatever the font's average character: a digest of 32
// digits in a column of 32 shows whole, not cut with an ellipsis.
TEST_F(QtListWindowOf, AColumnHoldsItsCharactersAsDigits) {
  ListWindowLook look = LookOfSix();
  Open(look);
  const QFontMetrics metrics = widget_->view()->fontMetrics();
  for (std::size_t i = 0; i < look.columns.size(); ++i) {
    const QString digits(look.columns[i].characters, QLatin1Char('0'));
    const int width = widget_->view()->horizontalHeader()->sectionSize(static_cast<int>(i));
    EXPECT_GE(width, metrics.horizontalAdvance(digits) + 2 * widget_->view()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin))
        << "column " << i;
    EXPECT_GE(width, look.columns[i].characters * metrics.averageCharWidth()) << "column " << i;
  }
}

TEST_F(QtListWindowOf, SaveIsAButtonLikeTheOthers) {
  std::unique_ptr<ListDriver> list = Open(LookOfFiles());
  list->Press(ListButton::Save);
  list->Press(ListButton::Copy);
  EXPECT_EQ(events_.pressed, (std::vector<ListButton>{ListButton::Save, ListButton::Copy}));
  events_.window->SetButton(ListButton::Save, u"保存(&V)", false);
  EXPECT_FALSE(list->ButtonEnabled(ListButton::Save));
  list->Press(ListButton::Save);
  EXPECT_EQ(events_.pressed.size(), 2u) << "a greyed button takes no click";
}

// Label, entries and the entry chosen as the look says; nothing reported
// while it is set up; a pick with the keyboard reported once, a pick of
// the entry already chosen not at all.
TEST_F(QtListWindowOf, TheDropDownShowsTheChoicesAndReportsTheUsersPick) {
  std::unique_ptr<ListDriver> list = Open(LookOfFiles());
  EXPECT_EQ(list->ChoiceLabel(), u"算法(&A)：");
  EXPECT_EQ(list->Choices(), (std::vector<std::u16string>{u"MD5", u"SHA-1", u"SHA-256", u"SHA-512"}));
  EXPECT_EQ(list->Chosen(), 2u);
  EXPECT_TRUE(events_.chosen.empty()) << "set up, not picked";
  list->Choose(0);
  EXPECT_EQ(events_.chosen, (std::vector<std::size_t>{0}));
  EXPECT_EQ(list->Chosen(), 0u);
  list->Choose(3);
  list->Choose(3);
  EXPECT_EQ(events_.chosen, (std::vector<std::size_t>{0, 3}));
  EXPECT_EQ(list->Chosen(), 3u);
  // The label's access key leads to the drop-down, and a screen reader
  // reads the drop-down as labelled by it.
  ASSERT_NE(widget_->choice_label(), nullptr);
  EXPECT_EQ(widget_->choice_label()->buddy(), widget_->choices());
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(widget_->choices());
  ASSERT_NE(box, nullptr);
  QStringList labels;
  for (const auto& [label, relation] : box->relations(QAccessible::Label)) labels << label->text(QAccessible::Name);
  EXPECT_EQ(labels, QStringList{QStringLiteral("算法(A)：")});
}

// Esc closes the open list and goes no further; on the closed drop-down it
// is the core's, as anywhere in the window.
TEST_F(QtListWindowOf, EscClosesTheOpenListFirst) {
  Open(LookOfFiles());
  QComboBox* box = widget_->choices();
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(box->view()->isVisible()) << "Alt+Down opens the list";
  QTest::keyClick(box->view(), Qt::Key_Escape);
  EXPECT_FALSE(box->view()->isVisible());
  EXPECT_TRUE(events_.keys.empty());
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_EQ(events_.keys, (std::vector<Key>{Key::Escape}));
  EXPECT_TRUE(events_.chosen.empty());
  EXPECT_EQ(box->currentIndex(), 2);
}

TEST_F(QtListWindowOf, NoChoicesNoDropDown) {
  std::unique_ptr<ListDriver> list = Open(LookOfSix());
  EXPECT_TRUE(list->Choices().empty());
  EXPECT_EQ(list->ChoiceLabel(), u"");
  EXPECT_EQ(widget_->findChild<QComboBox*>(), nullptr);
  list->Choose(1);
  EXPECT_TRUE(events_.chosen.empty());
}

// Tab: the rows, the summary, the drop-down, then the buttons, left to right.
TEST_F(QtListWindowOf, TabTakesTheDropDownBeforeTheButtons) {
  Open(LookOfFiles());
  const std::vector<QWidget*> order{widget_->view(),
                                    widget_->summary(),
                                    widget_->choices(),
                                    widget_->button(ListButton::Stop),
                                    widget_->button(ListButton::ProblemsFirst),
                                    widget_->button(ListButton::Copy),
                                    widget_->button(ListButton::Save)};
  std::vector<QWidget*> taken;
  QWidget* at = widget_->view();
  taken.push_back(at);
  for (std::size_t i = 1; i < order.size(); ++i) {
    do at = at->nextInFocusChain();
    while (at != widget_->view() && !((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(widget_)));
    taken.push_back(at);
  }
  EXPECT_EQ(taken, order);
}

// The save dialog, modal to the list window, as the core asks it; the
// user types a name and presses Enter, or cancels.
class QtSaveDialog : public QtListWindowOf {
 protected:
  SaveQuestion Question() const {
    return {u"保存校验清单", folder_.path().toStdU16String(), u"SHA256SUMS", u"校验清单 (*)", u"文件夹", u"文件",
            u"%1 文件"};
  }
  // `act` on the dialog once it is up (or nothing, if none came up).
  void WhenTheDialogShows(std::function<void(QFileDialog&)> act) {
    QTimer::singleShot(300, [this, act] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      seen_ = true;
      title_ = dialog->windowTitle();
      filters_ = dialog->nameFilters();
      modal_to_list_ = dialog->isModal() && dialog->parentWidget() == widget_;
      saving_ = dialog->acceptMode() == QFileDialog::AcceptSave;
      if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) offered_ = name->text();
      offered_folder_ = dialog->directory().absolutePath();
      act(*dialog);
    });
  }
  // Types the name into the file name box and clicks Save.
  static void Type(QFileDialog& dialog, const QString& name) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(buttons, nullptr);
    edit->selectAll();
    for (const QChar c : name) QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QPushButton* save = buttons->button(QDialogButtonBox::Save);
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
  }
  // Whatever is still up after a few seconds is cancelled, so that a test
  // that fails does not wait for good.
  void SetUp() override {
    QTimer::singleShot(8000, &guard_, [] {
      while (QWidget* modal = QApplication::activeModalWidget())
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        else break;
    });
  }
  QObject guard_;

  QTemporaryDir folder_;
  bool seen_ = false, modal_to_list_ = false, saving_ = false;
  QString title_, offered_, offered_folder_;
  QStringList filters_;
};

TEST_F(QtSaveDialog, ATypedNameComesBackInTheFolder) {
  ASSERT_TRUE(folder_.isValid());
  Open(LookOfFiles());
  WhenTheDialogShows([](QFileDialog& dialog) { Type(dialog, QStringLiteral("清单.sha256")); });
  const std::optional<std::filesystem::path> chosen = events_.window->AskSavePath(Question());
  ASSERT_TRUE(seen_) << "no dialog came up";
  EXPECT_TRUE(modal_to_list_);
  EXPECT_TRUE(saving_);
  EXPECT_EQ(title_, QStringLiteral("保存校验清单"));
  EXPECT_EQ(filters_, QStringList{QStringLiteral("校验清单 (*)")});
  EXPECT_EQ(offered_, QStringLiteral("SHA256SUMS"));
  EXPECT_EQ(offered_folder_, QDir(folder_.path()).absolutePath());
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, std::filesystem::path(QDir(folder_.path()).filePath(QStringLiteral("清单.sha256")).toStdU16String()));
  EXPECT_FALSE(QFile::exists(folder_.filePath(QStringLiteral("清单.sha256")))) << "the dialog writes nothing";
}

TEST_F(QtSaveDialog, ACancelComesBackAsNone) {
  Open(LookOfFiles());
  WhenTheDialogShows([](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_EQ(events_.window->AskSavePath(Question()), std::nullopt);
  EXPECT_TRUE(seen_);
}

// An existing file is replaced only if the user says so when asked.
TEST_F(QtSaveDialog, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
  ASSERT_TRUE(folder_.isValid());
  QFile existing(folder_.filePath(QStringLiteral("old.md5")));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  Open(LookOfFiles());
  for (const bool agree : {false, true}) {
    SCOPED_TRACE(agree);
    bool asked = false;
    WhenTheDialogShows([&asked, agree](QFileDialog& dialog) {
      // The question comes up over the dialog while Enter is handled.
      QTimer::singleShot(300, [&asked, &dialog, agree] {
        auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        asked = question != nullptr;
        if (QAbstractButton* answer = question ? question->button(agree ? QMessageBox::Yes : QMessageBox::No) : nullptr)
          QTest::mouseClick(answer, Qt::LeftButton);
        if (!agree) QTimer::singleShot(100, &dialog, &QFileDialog::reject);
      });
      Type(dialog, QStringLiteral("old.md5"));
    });
    const std::optional<std::filesystem::path> chosen = events_.window->AskSavePath(Question());
    EXPECT_TRUE(asked) << "the overwrite question";
    EXPECT_EQ(chosen.has_value(), agree);
  }
}

}  // namespace
}  // namespace corvane::testing
