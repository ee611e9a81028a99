// Files sent one per program gathering in the first, with the system's own
// mutex, message-only window and WM_COPYDATA; threads of this program stand
// in for the programs Explorer starts together.

#include "runtime/win32/gather.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

namespace corvane::win32 {
namespace {

using namespace std::chrono_literals;
using std::filesystem::path;

constexpr wchar_t kWindowClass[] = L"org.corvane.Corvane.GatherStartFiles";

// The first's window, once it is there.
HWND FirstWindow() {
  for (int i = 0; i < 200; ++i) {
    if (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, kWindowClass, nullptr)) return window;
    Sleep(5);
  }
  return nullptr;
}

LRESULT SendRaw(HWND window, ULONG_PTR tag, const void* data, DWORD bytes) {
  COPYDATASTRUCT sent{tag, bytes, const_cast<void*>(data)};
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&sent), SMTO_BLOCK, 2000, &answer);
  return static_cast<LRESULT>(answer);
}

TEST(Gather, TheOthersHandTheirFilesToTheFirstInTheOrderTheyCome) {
  auto first = std::async(std::launch::async, [] { return GatherStartFile(L"C:\\files\\a.iso"); });
  ASSERT_NE(FirstWindow(), nullptr);
  const Gathered b = GatherStartFile(L"C:\\files\\b.iso");
  const Gathered c = GatherStartFile(L"\\\\server\\share\\c.iso");
  EXPECT_TRUE(b.handed_over);
  EXPECT_TRUE(b.paths.empty());
  EXPECT_TRUE(c.handed_over);
  const Gathered gathered = first.get();
  EXPECT_FALSE(gathered.handed_over);
  EXPECT_EQ(gathered.paths, (std::vector<path>{L"C:\\files\\a.iso", L"C:\\files\\b.iso", L"\\\\server\\share\\c.iso"}));
  EXPECT_EQ(FindWindowExW(HWND_MESSAGE, nullptr, kWindowClass, nullptr), nullptr) << "the first's window went";

  // Once the first has done, a program given one file is first of its own.
  const auto start = std::chrono::steady_clock::now();
  const Gathered alone = GatherStartFile(L"C:\\files\\late.iso");
  EXPECT_FALSE(alone.handed_over);
  EXPECT_EQ(alone.paths, std::vector<path>{L"C:\\files\\late.iso"});
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << "it waited the quiet period only";
}

// What another program sends is checked: a path of the wrong kind, size or
// mark is refused and not listed; a refused program opens its file itself.
TEST(Gather, TheFirstRefusesWhatIsNoAbsolutePath) {
  auto first = std::async(std::launch::async, [] { return GatherStartFile(L"C:\\files\\a.iso"); });
  HWND window = FirstWindow();
  ASSERT_NE(window, nullptr);
  const std::wstring relative = L"b.iso", good = L"C:\\files\\good.iso";
  EXPECT_EQ(SendRaw(window, 0x43765346, relative.data(), DWORD(relative.size() * 2)), FALSE) << "relative";
  EXPECT_EQ(SendRaw(window, 0x43765346, good.data(), DWORD(good.size() * 2 - 1)), FALSE) << "half a character";
  EXPECT_EQ(SendRaw(window, 0x43765346, nullptr, 0), FALSE) << "nothing";
  EXPECT_EQ(SendRaw(window, 0x43765346, nullptr, 8), FALSE) << "a size with no data";
  EXPECT_EQ(SendRaw(window, 1, good.data(), DWORD(good.size() * 2)), FALSE) << "another program's message";
  EXPECT_EQ(SendRaw(window, 0x43765346, good.data(), DWORD(good.size() * 2)), TRUE);
  // A device name is no file to list with others: that program keeps it.
  const Gathered device = GatherStartFile(L"NUL");
  EXPECT_FALSE(device.handed_over);
  EXPECT_EQ(device.paths, std::vector<path>{L"NUL"});
  EXPECT_EQ(first.get().paths, (std::vector<path>{L"C:\\files\\a.iso", L"C:\\files\\good.iso"}));
}

}  // namespace
}  // namespace corvane::win32
