// The Qt list window is a virtual list: with a million rows, the view asks
// for the cells it draws and no others, also when the rows' texts change
// and when the user moves to the end; and a closed window reports its
// close once, letting the core drop it from inside the close.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <QTest>

#include "runtime/qt/list_window.h"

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

}  // namespace
}  // namespace corvane::testing
