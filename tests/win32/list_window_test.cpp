// The list window of the Win32 binding on its own, without the core's rules:
// a scripted core answers its questions and records what it is told, and
// the real list view, statics and buttons are read and driven under Wine.

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/entry.h"
#include "app/main_window_form.h"
#include "runtime/core/adapter.h"
#include "runtime/core/look.h"
#include "runtime/core/runtime_core.h"
#include "runtime/win32/clipboard.h"
#include "runtime/win32/list_window.h"
#include "runtime/win32/win32_adapter.h"
#include "tests/win32/list_view_reading.h"
#include "tests/win32/win32_list_driver.h"

namespace corvane::testing {
namespace {

using namespace std::chrono_literals;

std::u16string Number(std::size_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

// A core that computes each cell from its row and column, and keeps what
// the window tells it. Like the program's, it destroys the window when the
// user closes it.
class ScriptedList final : public ListWindowEvents {
 public:
  std::u16string Cell(std::size_t row, std::size_t column) override {
    ++cells_asked;
    switch (column) {
      case 0: return u"文件" + Number(row) + u".bin";
      case 1: return Number(row * 7);
      default: return row % 2 ? u"不一致" : u"一致";
    }
  }
  void Pressed(ListButton button) override { pressed.push_back(button); }
  void Chose(std::size_t choice) override { chose.push_back(choice); }
  bool KeyPressed(Key key) override {
    keys.push_back(key);
    return takes_keys;
  }
  void CopyAsked() override { ++copies; }
  void Closed() override {
    ++closed;
    if (!keeps_window) window.reset();
  }
  void Tick() override { ++ticks; }

  std::unique_ptr<ListWindow> window;
  std::vector<ListButton> pressed;
  std::vector<std::size_t> chose;
  std::vector<Key> keys;
  bool takes_keys = true;
  bool keeps_window = false;
  int copies = 0, closed = 0, ticks = 0;
  std::size_t cells_asked = 0;
};

ListWindowLook Look() {
  return {u"SHA256SUMS", u"清单中的文件", {{u"名称", 30}, {u"大小", 12}, {u"状态", 8}},
          {u"停止(&S)", u"问题在前(&P)", u"复制(&C)"}};
}

// A list of files: a Save button and the drop-down of algorithms.
ListWindowLook FilesLook() {
  ListWindowLook look = Look();
  look.title = u"3 个文件";
  look.buttons.push_back(u"保存(&V)");
  look.choice_label = u"算法(&A)：";
  look.choices = {u"MD5", u"SHA-1", u"SHA-256", u"SHA-512"};
  look.chosen = 2;
  return look;
}

constexpr std::size_t kMillion = 1'000'000;

class ListWindowTest : public ::testing::Test {
 protected:
  explicit ListWindowTest(const ListWindowLook& look = Look()) {
    core_.window = adapter_.OpenListWindow(look, core_);
    window_ = adapter_.LatestList();
    if (window_) core_.window->SetRowCount(kMillion);
    Pump();
  }
  ~ListWindowTest() override {
    core_.window.reset();
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
    }
  }

  // The window's messages for a while, as its loop would run them.
  void Pump(std::chrono::milliseconds during = 0ms) {
    const auto until = std::chrono::steady_clock::now() + during;
    do {
      adapter_.RunPendingEvents();
      if (during > 0ms) Sleep(5);
    } while (std::chrono::steady_clock::now() < until);
  }
  // A key as the keyboard sends it: to the rows, through the queue.
  void PressKey(WPARAM key) {
    ::SetFocus(window_->rows());
    PostMessageW(window_->rows(), WM_KEYDOWN, key, 1);
    PostMessageW(window_->rows(), WM_KEYUP, key, 0xC0000001);
    Pump();
  }
  int AverageWidth() const {
    HDC dc = GetDC(window_->rows());
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window_->rows(), WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(window_->rows(), dc);
    return metrics.tmAveCharWidth;
  }
  RECT Place(HWND control) const {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, window_->hwnd(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  win32::Win32Adapter adapter_;
  ScriptedList core_;
  win32::Win32ListWindow* window_ = nullptr;
};

// A resizable window of its own class, titled by the look, whose rows the
// view does not hold: a million of them cost only the rows on show.
TEST_F(ListWindowTest, IsAResizableWindowOfAVirtualListTitledByTheLook) {
  ASSERT_NE(window_, nullptr);
  HWND hwnd = window_->hwnd();
  EXPECT_EQ(WindowText(hwnd), u"SHA256SUMS");
  wchar_t name[64];
  GetClassNameW(hwnd, name, 64);
  EXPECT_STREQ(name, win32::kListWindowClass);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_TRUE(GetWindowLongW(hwnd, GWL_STYLE) & WS_THICKFRAME) << "resizable";

  const LONG style = GetWindowLongW(window_->rows(), GWL_STYLE);
  EXPECT_EQ(style & LVS_TYPEMASK, LVS_REPORT);
  EXPECT_TRUE(style & LVS_OWNERDATA);
  EXPECT_FALSE(style & LVS_SINGLESEL) << "several rows can be selected";
  EXPECT_TRUE(SendMessageW(window_->rows(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT);
  EXPECT_EQ(SendMessageW(window_->rows(), LVM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(kMillion));
  EXPECT_LT(core_.cells_asked, 3u * 200) << "only the rows on show are asked for";
}

// The headers, each column at least as many average characters of the
// window's font wide as the look says, and as many digits with room to
// spare (a digest shows whole); the buttons' captions, left to right.
TEST_F(ListWindowTest, ShowsTheHeadersWidthsAndButtonsOfTheLook) {
  ASSERT_NE(window_, nullptr);
  EXPECT_EQ(Headers(window_->rows()), (std::vector<std::u16string>{u"名称", u"大小", u"状态"}));
  const ListWindowLook look = Look();
  for (std::size_t i = 0; i < look.columns.size(); ++i) {
    const LRESULT width = SendMessageW(window_->rows(), LVM_GETCOLUMNWIDTH, i, 0);
    const std::wstring digits(static_cast<std::size_t>(look.columns[i].characters), L'0');
    const LRESULT drawn =
        SendMessageW(window_->rows(), LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(digits.c_str()));
    EXPECT_GE(width, look.columns[i].characters * AverageWidth()) << "column " << i;
    EXPECT_GE(width, drawn + AverageWidth()) << "column " << i << ": its characters' digits and a margin";
  }
  EXPECT_EQ(SendMessageW(window_->rows(), WM_GETFONT, 0, 0), SendMessageW(window_->summary(), WM_GETFONT, 0, 0));
  // The form window's font at the window's DPI: 9 points or more.
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(window_->dpi(), static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY)));
  ReleaseDC(nullptr, screen);
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window_->rows(), WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_GE(std::abs(font.lfHeight), MulDiv(12, static_cast<int>(window_->dpi()), 96));
  for (const ListButton button : {ListButton::Stop, ListButton::ProblemsFirst, ListButton::Copy}) {
    const std::size_t i = static_cast<std::size_t>(button);
    EXPECT_EQ(WindowText(window_->button(button)), look.buttons[i]);
    EXPECT_TRUE(IsWindowEnabled(window_->button(button)));
  }
}

// Read as a screen reader reads them, the cells are the core's, at the
// top, the middle and the very end of a million rows.
TEST_F(ListWindowTest, EveryCellIsTheCoresAsTheViewGivesIt) {
  ASSERT_NE(window_, nullptr);
  struct Case {
    std::size_t row;
    int column;
    std::u16string text;
  };
  const Case cases[] = {
      {0, 0, u"文件0.bin"},           {0, 1, u"0"},        {0, 2, u"一致"},
      {500'000, 0, u"文件500000.bin"}, {500'001, 2, u"不一致"}, {kMillion - 1, 0, u"文件999999.bin"},
      {kMillion - 1, 1, u"6999993"},  {kMillion - 1, 2, u"不一致"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CellText(window_->rows(), c.row, c.column), c.text) << "row " << c.row << ", column " << c.column;
}

// A cell longer than the asker's buffer is cut to it, never written past it.
TEST_F(ListWindowTest, ACellIsCutToTheAskersBuffer) {
  ASSERT_NE(window_, nullptr);
  std::wstring buffer(16, L'#');
  LVITEMW item{};
  item.iSubItem = 0;
  item.pszText = buffer.data();
  item.cchTextMax = 5;
  SendMessageW(window_->rows(), LVM_GETITEMTEXTW, 123456, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(std::wstring(buffer.c_str()), L"文件12");
  EXPECT_EQ(buffer.substr(5), std::wstring(11, L'#')) << "nothing written beyond the buffer";
}

// Rows arriving while the user reads farther down neither move the view
// nor take the selection away.
TEST_F(ListWindowTest, AGrowingCountKeepsTheScrollPositionAndSelection) {
  ASSERT_NE(window_, nullptr);
  HWND rows = window_->rows();
  core_.window->SetRowCount(1000);
  SendMessageW(rows, LVM_ENSUREVISIBLE, 600, FALSE);
  Pump();
  const LRESULT top = SendMessageW(rows, LVM_GETTOPINDEX, 0, 0);
  ASSERT_GT(top, 500) << "scrolled down";
  LVITEMW selected{};
  selected.stateMask = selected.state = LVIS_SELECTED;
  SendMessageW(rows, LVM_SETITEMSTATE, 610, reinterpret_cast<LPARAM>(&selected));
  for (const std::size_t count : {std::size_t{5000}, kMillion, 2 * kMillion}) {
    core_.window->SetRowCount(count);
    Pump();
    EXPECT_EQ(SendMessageW(rows, LVM_GETTOPINDEX, 0, 0), top) << count << " rows";
    EXPECT_EQ(SendMessageW(rows, LVM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(count));
    EXPECT_EQ(core_.window->SelectedRows(), (std::vector<std::size_t>{610}));
  }
}

// What the user does reaches the core once, as what it is.
TEST_F(ListWindowTest, KeysButtonsAndCopyReachTheCore) {
  ASSERT_NE(window_, nullptr);
  PressKey(VK_ESCAPE);
  EXPECT_EQ(core_.keys, (std::vector<Key>{Key::Escape}));
  {
    const KeysHeld control({VK_CONTROL, VK_LCONTROL});
    PressKey('C');
  }
  EXPECT_EQ(core_.copies, 1);
  PressKey('C');
  EXPECT_EQ(core_.copies, 1) << "C alone copies nothing";
  EXPECT_EQ(core_.keys, (std::vector<Key>{Key::Escape})) << "C is no key of the core's";

  const ListButton buttons[] = {ListButton::Copy, ListButton::Stop, ListButton::ProblemsFirst};
  for (const ListButton button : buttons) SendMessageW(window_->button(button), BM_CLICK, 0, 0);
  EXPECT_EQ(core_.pressed, std::vector<ListButton>(std::begin(buttons), std::end(buttons)));
  EXPECT_EQ(core_.closed, 0);
}

// Esc the core leaves goes no further: the window stays, nothing is pressed.
TEST_F(ListWindowTest, AnEscapeTheCoreLeavesChangesNothing) {
  ASSERT_NE(window_, nullptr);
  core_.takes_keys = false;
  SendMessageW(window_->button(ListButton::Stop), WM_SETFOCUS, 0, 0);
  ::SetFocus(window_->button(ListButton::Stop));
  PostMessageW(window_->button(ListButton::Stop), WM_KEYDOWN, VK_ESCAPE, 1);
  Pump();
  EXPECT_EQ(core_.keys, (std::vector<Key>{Key::Escape}));
  EXPECT_TRUE(core_.pressed.empty());
  EXPECT_EQ(core_.closed, 0);
  EXPECT_TRUE(IsWindow(window_->hwnd()));
}

// Its close box tells the core, which destroys the window; no other window
// is left, so the loop would end.
TEST_F(ListWindowTest, ItsCloseBoxTellsTheCoreAndTheWindowGoes) {
  ASSERT_NE(window_, nullptr);
  HWND hwnd = window_->hwnd();
  PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump();
  EXPECT_EQ(core_.closed, 1);
  EXPECT_EQ(core_.window, nullptr);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(adapter_.LatestList(), nullptr);
  MSG quit;
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the last window is gone";
}

// A core that keeps the object when told of the close still sees the
// window go, and what it asks after is safe.
TEST_F(ListWindowTest, AWindowTheCoreKeepsIsGoneAfterTheCloseAllTheSame) {
  ASSERT_NE(window_, nullptr);
  ScriptedList keeper;
  keeper.keeps_window = true;
  keeper.window = adapter_.OpenListWindow(Look(), keeper);
  ListWindow* kept = keeper.window.get();
  win32::Win32ListWindow* shown = adapter_.LatestList();
  ASSERT_NE(shown, nullptr);
  HWND hwnd = shown->hwnd();
  SendMessageW(hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(keeper.closed, 1);
  EXPECT_FALSE(IsWindow(hwnd));
  kept->SetRowCount(10);
  kept->SetSummary(u"x", true);
  EXPECT_TRUE(kept->SelectedRows().empty());
}

TEST_F(ListWindowTest, TheSelectionIsReadBackInOrder) {
  ASSERT_NE(window_, nullptr);
  EXPECT_TRUE(core_.window->SelectedRows().empty());
  LVITEMW selected{};
  selected.stateMask = selected.state = LVIS_SELECTED;
  for (const std::size_t row : {kMillion - 1, std::size_t{7}, std::size_t{3}})
    SendMessageW(window_->rows(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&selected));
  EXPECT_EQ(core_.window->SelectedRows(), (std::vector<std::size_t>{3, 7, kMillion - 1}));
}

// The summary in the failure colour only while it tells of a failure; the
// progress line as written, an & in it no access key.
TEST_F(ListWindowTest, TheSummaryAndProgressLinesShowAsToldInTheirColour) {
  ASSERT_NE(window_, nullptr);
  struct Case {
    std::u16string summary;
    bool failure;
  };
  const Case cases[] = {{u"12 个文件中 1 个不一致", true}, {u"12 个文件全部一致", false}, {u"1 个缺失", true}};
  for (const Case& c : cases) {
    core_.window->SetSummary(c.summary, c.failure);
    EXPECT_EQ(WindowText(window_->summary()), c.summary);
    EXPECT_EQ(StaticTextColour(window_->hwnd(), window_->summary()) == look::kMismatch, c.failure)
        << "failure: " << c.failure;
  }
  core_.window->SetProgress(u"3 / 12 个文件 A&B");
  EXPECT_EQ(WindowText(window_->progress()), u"3 / 12 个文件 A&B");
  EXPECT_TRUE(GetWindowLongW(window_->progress(), GWL_STYLE) & SS_NOPREFIX);
  EXPECT_NE(StaticTextColour(window_->hwnd(), window_->progress()), look::kMismatch);
}

TEST_F(ListWindowTest, AButtonShowsItsNewCaptionAndState) {
  ASSERT_NE(window_, nullptr);
  core_.window->SetButton(ListButton::Stop, u"已停止", false);
  EXPECT_EQ(WindowText(window_->button(ListButton::Stop)), u"已停止");
  EXPECT_FALSE(IsWindowEnabled(window_->button(ListButton::Stop)));
  const RECT stop = Place(window_->button(ListButton::Stop)), next = Place(window_->button(ListButton::ProblemsFirst));
  EXPECT_LE(stop.right, next.left) << "the buttons do not overlap";
}

// The rows above the summary, the progress under it, the buttons at the
// bottom, all inside the window whatever its size.
TEST_F(ListWindowTest, TheLayoutFollowsTheWindowsSize) {
  ASSERT_NE(window_, nullptr);
  for (const SIZE size : {SIZE{900, 700}, SIZE{500, 320}, SIZE{1200, 400}}) {
    SetWindowPos(window_->hwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    RECT client;
    GetClientRect(window_->hwnd(), &client);
    const RECT rows = Place(window_->rows()), summary = Place(window_->summary()), progress = Place(window_->progress());
    SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
    EXPECT_GT(rows.bottom - rows.top, 0);
    EXPECT_LE(rows.bottom, summary.top);
    EXPECT_LE(summary.bottom, progress.top);
    EXPECT_GE(rows.left, 0);
    EXPECT_LE(rows.right, client.right);
    int left = 0;
    for (const ListButton button : {ListButton::Stop, ListButton::ProblemsFirst, ListButton::Copy}) {
      const RECT place = Place(window_->button(button));
      EXPECT_GE(place.top, progress.bottom);
      EXPECT_LE(place.bottom, client.bottom);
      EXPECT_GE(place.left, left);
      left = place.right;
    }
  }
}

// Tab goes from the rows through the buttons and back.
TEST_F(ListWindowTest, TabGoesThroughTheRowsAndTheButtons) {
  ASSERT_NE(window_, nullptr);
  HWND order[] = {window_->rows(), window_->button(ListButton::Stop), window_->button(ListButton::ProblemsFirst),
                  window_->button(ListButton::Copy), window_->rows()};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i)
    EXPECT_EQ(GetNextDlgTabItem(window_->hwnd(), order[i], FALSE), order[i + 1]) << "after " << i;
  ::SetFocus(window_->rows());
  PostMessageW(window_->rows(), WM_KEYDOWN, VK_TAB, 1);
  Pump();
  EXPECT_EQ(GetFocus(), window_->button(ListButton::Stop)) << "Tab pressed in the rows";
}

TEST_F(ListWindowTest, TheClipboardHoldsWhatTheCorePutsThere) {
  ASSERT_NE(window_, nullptr);
  const std::u16string text = u"d41d8cd98f00b204e9800998ecf8427e  空.txt\nd41d8cd98f00b204e9800998ecf8427e  b\n";
  core_.window->PutOnClipboard(text);
  std::optional<std::u16string> read = win32::ClipboardText(nullptr);
  ASSERT_TRUE(read);
  while (!read->empty() && read->back() == u'\0') read->pop_back();
  EXPECT_EQ(*read, text);
  EXPECT_TRUE(win32::OwnClipboard());
}

TEST_F(ListWindowTest, AnAnnouncementIsNewsOfTheWindow) {
  ASSERT_NE(window_, nullptr);
  core_.window->Announce(u"12 个文件全部一致");
  ASSERT_FALSE(window_->announced().empty());
  EXPECT_EQ(window_->announced().back(), u"12 个文件全部一致");
}

// Ticks come from the window's loop while asked for, and stop when told.
TEST_F(ListWindowTest, TicksComeUntilStopped) {
  ASSERT_NE(window_, nullptr);
  core_.window->StartTicks(20ms);
  for (int i = 0; i < 400 && core_.ticks < 3; ++i) Pump(5ms);
  EXPECT_GE(core_.ticks, 3);
  core_.window->StopTicks();
  Pump();
  const int stopped = core_.ticks;
  Pump(200ms);
  EXPECT_EQ(core_.ticks, stopped);
}

// ---- The buttons the look names, and the drop-down

class FilesWindowTest : public ListWindowTest {
 protected:
  FilesWindowTest() : ListWindowTest(FilesLook()) {}
  // A key to the drop-down, through the queue, as the keyboard sends it.
  void KeyToChoices(WPARAM key) {
    ::SetFocus(window_->choices());
    PostMessageW(window_->choices(), WM_KEYDOWN, key, 1);
    PostMessageW(window_->choices(), WM_KEYUP, key, 0xC0000001);
    Pump();
  }
};

std::vector<HWND> ChildrenOfClass(HWND window, const wchar_t* name) {
  struct Search {
    const wchar_t* name;
    std::vector<HWND> found;
  } search{name, {}};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        wchar_t name[64];
        if (GetClassNameW(child, name, 64) && _wcsicmp(name, s->name) == 0) s->found.push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A button whose caption is empty or missing is not in the window at all,
// whatever it is told later; the others follow one another with no gap
// where it would be.
TEST_F(ListWindowTest, OnlyTheButtonsTheLookNamesAreInTheWindow) {
  ASSERT_NE(window_, nullptr);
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
    ListWindowLook look = Look();
    look.buttons = c.captions;
    ScriptedList core;
    core.window = adapter_.OpenListWindow(look, core);
    win32::Win32ListWindow* shown = adapter_.LatestList();
    ASSERT_NE(shown, nullptr);
    Pump();
    std::unique_ptr<ListDriver> list = MakeWin32ListDriver(adapter_, shown->id());
    SCOPED_TRACE(::testing::PrintToString(c.shown));
    const std::size_t count = static_cast<std::size_t>(std::count(c.shown.begin(), c.shown.end(), true));
    EXPECT_EQ(ChildrenOfClass(shown->hwnd(), L"Button").size(), count);
    std::vector<RECT> places;
    for (std::size_t i = 0; i < kListButtons; ++i) {
      const ListButton button = static_cast<ListButton>(i);
      EXPECT_EQ(list->ButtonShown(button), c.shown[i]) << "button " << i;
      if (!c.shown[i]) continue;
      EXPECT_EQ(list->ButtonCaption(button), c.captions[i]);
      RECT r;
      GetWindowRect(shown->button(button), &r);
      places.push_back(r);
    }
    for (std::size_t i = 1; i < places.size(); ++i) {
      EXPECT_EQ(places[i].top, places[0].top);
      EXPECT_EQ(places[i].left - places[i - 1].right, places[1].left - places[0].right) << "no gap at " << i;
    }
    core.window->SetButton(ListButton::Save, u"保存(&V)", true);
    EXPECT_EQ(list->ButtonShown(ListButton::Save), c.shown[3]) << "told of a button it does not have";
    EXPECT_TRUE(ChildrenOfClass(shown->hwnd(), WC_COMBOBOXW).empty()) << "no choices, no drop-down";
    EXPECT_TRUE(list->Choices().empty());
  }
}

TEST_F(FilesWindowTest, SaveIsPressedLikeTheOtherButtons) {
  ASSERT_NE(window_, nullptr);
  std::unique_ptr<ListDriver> list = MakeWin32ListDriver(adapter_, window_->id());
  list->Press(ListButton::Save);
  list->Press(ListButton::Copy);
  EXPECT_EQ(core_.pressed, (std::vector<ListButton>{ListButton::Save, ListButton::Copy}));
  core_.window->SetButton(ListButton::Save, u"保存(&V)", false);
  EXPECT_FALSE(list->ButtonEnabled(ListButton::Save));
  list->Press(ListButton::Save);
  EXPECT_EQ(core_.pressed.size(), 2u) << "a greyed button takes no click";
}

// Label, entries and the entry chosen as the look says; nothing reported
// while it is set up; a pick from the open list reported once, the entry
// already chosen not at all; on the closed drop-down each arrow key a pick.
TEST_F(FilesWindowTest, TheDropDownShowsTheChoicesAndReportsTheUsersPick) {
  ASSERT_NE(window_, nullptr);
  std::unique_ptr<ListDriver> list = MakeWin32ListDriver(adapter_, window_->id());
  EXPECT_EQ(GetWindowLongW(window_->choices(), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
  EXPECT_EQ(list->ChoiceLabel(), u"算法(&A)：");
  EXPECT_EQ(list->Choices(), (std::vector<std::u16string>{u"MD5", u"SHA-1", u"SHA-256", u"SHA-512"}));
  EXPECT_EQ(list->Chosen(), 2u);
  EXPECT_TRUE(core_.chose.empty()) << "set up, not picked";
  list->Choose(0);
  EXPECT_EQ(core_.chose, (std::vector<std::size_t>{0}));
  EXPECT_EQ(list->Chosen(), 0u);
  EXPECT_FALSE(SendMessageW(window_->choices(), CB_GETDROPPEDSTATE, 0, 0)) << "the list closed on Enter";
  list->Choose(3);
  list->Choose(3);
  EXPECT_EQ(core_.chose, (std::vector<std::size_t>{0, 3}));
  KeyToChoices(VK_UP);
  EXPECT_EQ(core_.chose, (std::vector<std::size_t>{0, 3, 2}));
  EXPECT_EQ(list->Chosen(), 2u);
  EXPECT_TRUE(core_.keys.empty()) << "the arrows are the drop-down's";
}

// Esc closes the open list and goes no further; on the closed drop-down it
// is the core's, as anywhere in the window.
TEST_F(FilesWindowTest, EscClosesTheOpenListFirst) {
  ASSERT_NE(window_, nullptr);
  KeyToChoices(VK_F4);
  ASSERT_TRUE(SendMessageW(window_->choices(), CB_GETDROPPEDSTATE, 0, 0)) << "F4 opens the list";
  KeyToChoices(VK_ESCAPE);
  EXPECT_FALSE(SendMessageW(window_->choices(), CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_TRUE(core_.keys.empty());
  KeyToChoices(VK_ESCAPE);
  EXPECT_EQ(core_.keys, (std::vector<Key>{Key::Escape}));
  EXPECT_TRUE(core_.chose.empty());
}

// Tab: the rows, the drop-down, then the buttons; the label's access key
// leads to the drop-down, which stands right after it (where a screen
// reader looks for its name).
TEST_F(FilesWindowTest, TabAndTheAccessKeyReachTheDropDown) {
  ASSERT_NE(window_, nullptr);
  HWND order[] = {window_->rows(),
                  window_->choices(),
                  window_->button(ListButton::Stop),
                  window_->button(ListButton::ProblemsFirst),
                  window_->button(ListButton::Copy),
                  window_->button(ListButton::Save),
                  window_->rows()};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i)
    EXPECT_EQ(GetNextDlgTabItem(window_->hwnd(), order[i], FALSE), order[i + 1]) << "after " << i;
  EXPECT_EQ(GetWindow(window_->choices(), GW_HWNDPREV), window_->choice_label());
  EXPECT_FALSE(GetWindowLongW(window_->choice_label(), GWL_STYLE) & SS_NOPREFIX) << "& marks the access key";
  ::SetFocus(window_->rows());
  PostMessageW(window_->rows(), WM_SYSCHAR, L'a', 1 << 29);
  Pump();
  EXPECT_EQ(GetFocus(), window_->choices()) << "Alt+A";
}

// The label and the drop-down before the buttons on their line, in the
// window's font, whatever the window's size.
TEST_F(FilesWindowTest, TheDropDownStandsBeforeTheButtons) {
  ASSERT_NE(window_, nullptr);
  const LRESULT font = SendMessageW(window_->rows(), WM_GETFONT, 0, 0);
  EXPECT_EQ(SendMessageW(window_->choices(), WM_GETFONT, 0, 0), font);
  EXPECT_EQ(SendMessageW(window_->choice_label(), WM_GETFONT, 0, 0), font);
  for (const SIZE size : {SIZE{900, 700}, SIZE{500, 320}}) {
    SetWindowPos(window_->hwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
    RECT client;
    GetClientRect(window_->hwnd(), &client);
    const RECT label = Place(window_->choice_label()), box = Place(window_->choices()),
               stop = Place(window_->button(ListButton::Stop)), save = Place(window_->button(ListButton::Save));
    EXPECT_GT(label.right, label.left) << "the label has room";
    EXPECT_LE(label.right, box.left);
    EXPECT_LE(box.right, stop.left);
    EXPECT_GE(box.top, stop.top) << "on the buttons' line";
    EXPECT_LE(box.bottom, stop.bottom);
    EXPECT_GE(box.top, Place(window_->progress()).bottom);
    EXPECT_LE(save.right, client.right) << "the window is never narrower than its row of buttons";
    // The widest entry fits the drop-down's field beside its arrow.
    HDC dc = GetDC(window_->choices());
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(font));
    SIZE widest{};
    GetTextExtentPoint32W(dc, L"SHA-512", 7, &widest);
    SelectObject(dc, old);
    ReleaseDC(window_->choices(), dc);
    EXPECT_GE(box.right - box.left, widest.cx + GetSystemMetrics(SM_CXVSCROLL));
  }
}

// The program's loop ends with its last window, a list window too: closing
// the main window leaves it running while a list window is open.
TEST(ListWindowLoop, EndsWithTheLastWindowAListWindowToo) {
  win32::Win32Adapter adapter;
  RuntimeCore runtime(ProgramForms(), adapter);
  InstallRuntime(&runtime);
  LoadWindow(kMainWindow.window);
  ScriptedList core;
  core.window = adapter.OpenListWindow(Look(), core);
  ASSERT_NE(adapter.LatestList(), nullptr);
  HWND list = adapter.LatestList()->hwnd();

  static bool too_long = false;  // the loop did not end by itself
  too_long = false;
  const UINT_PTR guard = SetTimer(nullptr, 0, 10'000, [](HWND, UINT, UINT_PTR, DWORD) {
    too_long = true;
    PostQuitMessage(0);
  });
  DestroyWindow(adapter.Window(kMainWindow.window));
  MSG quit;
  EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "a list window is still open";
  PostMessageW(list, WM_CLOSE, 0, 0);
  adapter.RunLoop();
  KillTimer(nullptr, guard);
  EXPECT_FALSE(too_long) << "the loop ended when the list window closed";
  EXPECT_EQ(core.closed, 1);
  EXPECT_FALSE(IsWindow(list));
  InstallRuntime(nullptr);
}

// The core may outlive the binding (a test's core does): its list window
// then has lost its handle, answers safely, and leaves no quit message to
// end the thread's next loop before it begins.
TEST(ListWindowLoop, AListWindowOutlivingItsBindingIsHarmless) {
  ScriptedList core;
  HWND hwnd = nullptr;
  {
    win32::Win32Adapter adapter;
    core.window = adapter.OpenListWindow(Look(), core);
    ASSERT_NE(adapter.LatestList(), nullptr);
    hwnd = adapter.LatestList()->hwnd();
  }
  EXPECT_FALSE(IsWindow(hwnd));
  core.window->SetRowCount(5);
  core.window->Announce(u"x");
  EXPECT_TRUE(core.window->SelectedRows().empty());
  core.window.reset();
  MSG quit;
  EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

}  // namespace
}  // namespace corvane::testing
