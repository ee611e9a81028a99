// The list window's save dialog on Windows: the system's common dialog,
// modal to the list window, driven as a user drives it from a timer of the
// dialog's own loop: the name typed into its file name box, then Save (and
// the answer to its question when the file is there), or Cancel.

#include <gtest/gtest.h>
#include <windows.h>
#include <dlgs.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "runtime/core/list_window.h"
#include "runtime/win32/list_window.h"
#include "runtime/win32/win32_adapter.h"
#include "tests/win32/list_view_reading.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

class NoRows final : public ListWindowEvents {
 public:
  std::u16string Cell(std::size_t, std::size_t) override { return u""; }
  void Pressed(ListButton) override {}
  void Chose(std::size_t) override {}
  bool KeyPressed(Key) override { return false; }
  void CopyAsked() override {}
  void Closed() override {}
  void Tick() override {}
};

// The visible dialog of this thread that `owner` owns.
HWND DialogOwnedBy(HWND owner) {
  struct Search {
    HWND owner, found;
  } search{owner, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        wchar_t name[16];
        if (!GetClassNameW(hwnd, name, 16) || wcscmp(name, L"#32770") != 0) return TRUE;
        if (GetWindow(hwnd, GW_OWNER) != s->owner || !IsWindowVisible(hwnd)) return TRUE;
        s->found = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// What the user does in the dialog, and what it saw there.
struct User {
  HWND list = nullptr;
  std::wstring name;          // typed, then Save; empty: Cancel
  std::optional<int> answer;  // to the question whether to replace the file: IDYES, or IDNO and then Cancel
  HWND dialog = nullptr;
  std::u16string title;
  bool list_disabled = false, asked = false, gave_up = false;
  int step = 0, ticks = 0;
};
User* user = nullptr;

void Command(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Each tick, the user's next step once what it needs is on show.
void CALLBACK Act(HWND, UINT, UINT_PTR, DWORD) {
  User& u = *user;
  if (++u.ticks > 150) {  // 15 seconds: whatever is up is cancelled, so that the test ends
    u.gave_up = true;
    if (HWND question = u.dialog ? DialogOwnedBy(u.dialog) : nullptr) Command(question, IDCANCEL);
    if (HWND dialog = DialogOwnedBy(u.list)) Command(dialog, IDCANCEL);
    return;
  }
  switch (u.step) {
    case 0: {
      u.dialog = DialogOwnedBy(u.list);
      if (!u.dialog) return;
      u.title = WindowText(u.dialog);
      u.list_disabled = !IsWindowEnabled(u.list);
      if (u.name.empty()) {
        Command(u.dialog, IDCANCEL);
        u.step = 9;
        return;
      }
      // The file name box: a combo box with an edit (cmb13), or an edit (edt1).
      HWND box = GetDlgItem(u.dialog, cmb13);
      if (!box) box = GetDlgItem(u.dialog, edt1);
      SetWindowTextW(box, u.name.c_str());
      Command(u.dialog, IDOK);
      u.step = u.answer ? 1 : 9;
      return;
    }
    case 1: {
      HWND question = DialogOwnedBy(u.dialog);
      if (!question) return;
      u.asked = true;
      Command(question, *u.answer);
      u.step = *u.answer == IDNO ? 2 : 9;
      return;
    }
    case 2:
      if (DialogOwnedBy(u.dialog)) return;  // the question is still up
      Command(u.dialog, IDCANCEL);
      u.step = 9;
      return;
    default:
      return;
  }
}

class SaveDialogTest : public ::testing::Test {
 protected:
  SaveDialogTest() {
    folder_ = fs::temp_directory_path() / ("corvane-save-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(folder_);
    window_ = adapter_.OpenListWindow({u"3 个文件", u"文件", {{u"名称", 30}}, {u"停止(&S)"}}, core_);
    user_.list = adapter_.LatestList() ? adapter_.LatestList()->hwnd() : nullptr;
    user = &user_;
  }
  ~SaveDialogTest() override {
    user = nullptr;
    window_.reset();
    // The quit message its last window leaves would end the next test's dialog at once.
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
    }
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  SaveQuestion Question() const { return {u"保存校验清单", folder_, u"SHA256SUMS", u"校验清单 (*)"}; }
  std::optional<fs::path> Ask() {
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &Act);
    std::optional<fs::path> chosen = window_->AskSavePath(Question());
    KillTimer(nullptr, timer);
    return chosen;
  }

  win32::Win32Adapter adapter_;
  NoRows core_;
  std::unique_ptr<ListWindow> window_;
  User user_;
  fs::path folder_;
};

TEST_F(SaveDialogTest, ATypedNameComesBackInTheFolder) {
  ASSERT_NE(user_.list, nullptr);
  user_.name = L"清单.sha256";
  const std::optional<fs::path> chosen = Ask();
  EXPECT_FALSE(user_.gave_up);
  ASSERT_NE(user_.dialog, nullptr) << "no dialog owned by the list window came up";
  EXPECT_EQ(user_.title, u"保存校验清单");
  EXPECT_TRUE(user_.list_disabled) << "modal to the list window";
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->filename(), fs::path(L"清单.sha256"));
  EXPECT_TRUE(fs::equivalent(chosen->parent_path(), folder_)) << chosen->string();
  EXPECT_FALSE(fs::exists(*chosen)) << "the dialog writes nothing";
  EXPECT_TRUE(IsWindowEnabled(user_.list)) << "the list window takes input again";
}

TEST_F(SaveDialogTest, ACancelComesBackAsNone) {
  ASSERT_NE(user_.list, nullptr);
  EXPECT_EQ(Ask(), std::nullopt);
  EXPECT_NE(user_.dialog, nullptr);
  EXPECT_FALSE(user_.gave_up);
}

// An existing file is replaced only if the user says so when asked.
TEST_F(SaveDialogTest, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
  ASSERT_NE(user_.list, nullptr);
  std::ofstream(folder_ / "old.md5") << "x";
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "yes" : "no");
    user_ = User{user_.list, L"old.md5", answer};
    const std::optional<fs::path> chosen = Ask();
    EXPECT_FALSE(user_.gave_up);
    EXPECT_TRUE(user_.asked) << "the question whether to replace it";
    EXPECT_EQ(chosen.has_value(), answer == IDYES);
    if (chosen) EXPECT_EQ(chosen->filename(), fs::path(L"old.md5"));
  }
  std::ifstream kept(folder_ / "old.md5");
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "x") << "the dialog writes nothing";
}

}  // namespace
}  // namespace corvane::testing
