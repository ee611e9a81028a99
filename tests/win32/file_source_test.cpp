// Files as the Windows program reads them, for real under Wine: a file
// another program holds locked, and one changed, or renamed away and
// replaced, between opening and the end of its reading.

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "runtime/text/cp936.h"
#include "runtime/core/data_operations.h"
#include "runtime/words/messages.h"

namespace corvane {
namespace {

struct Deleter {
  void operator()(Value* v) const { delete v; }
};
using Held = std::unique_ptr<Value, Deleter>;

class WindowsFiles : public ::testing::Test {
 protected:
  WindowsFiles() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + L"corvane-file-" + std::to_wstring(GetCurrentProcessId());
    Write(std::string(3 << 20, 'x'), CREATE_ALWAYS);
  }
  ~WindowsFiles() override { DeleteFileW(path_.c_str()); }

  // Writes as another program would, sharing the file with every reader.
  void Write(const std::string& bytes, DWORD disposition, LONG at = -1) {
    HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                              0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    SetFilePointer(file, at, nullptr, at < 0 ? FILE_END : FILE_BEGIN);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }
  std::string Name() const { return cp936::FromUtf16(std::u16string(path_.begin(), path_.end())); }

  std::wstring path_;
};

TEST_F(WindowsFiles, AFileAnotherProgramHoldsLockedSaysSo) {
  HANDLE held = CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Held name(Value::NewText(Name()));
  Held bytes(ReadWholeFileOperation(*name));
  CloseHandle(held);
  EXPECT_EQ(cp936::ToUtf8(bytes->data()), messages::kLocked);
}

TEST_F(WindowsFiles, AFileChangedAfterItWasOpenedHasNoDigest) {
  for (const bool append : {true, false}) {
    Write(std::string(3 << 20, 'x'), CREATE_ALWAYS);
    Held name(Value::NewText(Name()));
    Held bytes(ReadWholeFileOperation(*name));
    ASSERT_FALSE(bytes->IsFailure());
    Sleep(20);  // the file system's clock moves on
    if (append) {
      Write("appended", OPEN_EXISTING);
    } else {
      Write("rewritten in place", OPEN_EXISTING, 100);
    }
    Held digest(DigestTextOperation(*bytes));
    EXPECT_EQ(cp936::ToUtf8(digest->data()), messages::kChangedWhileRead) << (append ? "appended" : "rewritten");
  }
}

// Renamed away while it is read, it keeps its data and its times, and
// another file takes its name: the digest would be shown under that name.
// (A file open for reading cannot be renamed over on Windows.)
TEST_F(WindowsFiles, AFileRenamedAwayAndReplacedWhileReadHasNoDigest) {
  const std::wstring away = path_ + L".old";
  Held name(Value::NewText(Name()));
  Held bytes(ReadWholeFileOperation(*name));
  ASSERT_FALSE(bytes->IsFailure());
  ASSERT_TRUE(MoveFileW(path_.c_str(), away.c_str())) << GetLastError();
  Write(std::string(3 << 20, 'y'), CREATE_ALWAYS);
  Held digest(DigestTextOperation(*bytes));
  EXPECT_EQ(cp936::ToUtf8(digest->data()), messages::kChangedWhileRead);
  DeleteFileW(away.c_str());
}

// A path of 260 characters or more opens, as Windows opens it for a
// program without a long-path manifest only in its \\?\ form; a name longer
// than a file's name can be says so.
TEST_F(WindowsFiles, ALongPathIsReadAndANameTooLongSaysSo) {
  std::wstring deep = path_ + L".deep";
  const std::wstring top = deep;
  CreateDirectoryW(top.c_str(), nullptr);
  for (int i = 0; i < 3; ++i) {
    deep += L"\\" + std::wstring(120, L'd');
    CreateDirectoryW((L"\\\\?\\" + deep).c_str(), nullptr);
  }
  const std::wstring file = deep + L"\\hello.txt";
  ASSERT_GT(file.size(), std::size_t{MAX_PATH});
  HANDLE out = CreateFileW((L"\\\\?\\" + file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(out, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ::WriteFile(out, "abc", 3, &written, nullptr);
  CloseHandle(out);
  const struct {
    std::wstring path;
    const char* shown;
  } cases[] = {
      {file, "900150983cd24fb0d6963f7d28e17f72"},
      {deep + L"\\" + std::wstring(256, L'n'), messages::kNameTooLong},
      {path_ + std::wstring(300, L'\x957f'), messages::kNameTooLong},  // 长, 300 times
  };
  for (const auto& c : cases) {
    Held name(Value::NewText(cp936::FromUtf16(std::u16string(c.path.begin(), c.path.end()))));
    Held bytes(ReadWholeFileOperation(*name));
    Held digest(bytes->IsFailure() ? nullptr : DigestTextOperation(*bytes));
    EXPECT_EQ(cp936::ToUtf8((digest ? digest : bytes)->data()), c.shown) << c.path.size() << " characters";
  }
  DeleteFileW((L"\\\\?\\" + file).c_str());
  for (std::wstring folder = deep; folder.size() >= top.size(); folder.resize(folder.rfind(L'\\')))
    RemoveDirectoryW((L"\\\\?\\" + folder).c_str());
}

}  // namespace
}  // namespace corvane
