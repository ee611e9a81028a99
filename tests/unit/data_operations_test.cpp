// The data operations on real files in a scratch folder.

#include "runtime/core/data_operations.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "runtime/digest/engine.h"
#include "runtime/text/cp936.h"
#include "runtime/words/messages.h"
#include "runtime/files/absolute_path.h"
#include "tests/as_ordinary_user.h"
#include "tests/scripted_files.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

struct Deleter {
  void operator()(Value* v) const { delete v; }
};
using Held = std::unique_ptr<Value, Deleter>;

class DataOperations : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("corvane-data-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& utf8_name, const std::string& content) {
    const fs::path path = dir_ / fs::u8path(utf8_name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  // The digest text, or the failure's message, that the handler would show.
  static std::string DigestOfFile(const std::string& cp936_name) {
    Held name(Value::NewText(cp936_name));
    Held bytes(ReadWholeFileOperation(*name));
    if (bytes->IsFailure()) return "failure: " + cp936::ToUtf8(bytes->data());
    Held digest(DigestTextOperation(*bytes));
    return (digest->IsFailure() ? "failure: " : "") + cp936::ToUtf8(digest->data());
  }

  static std::string NameOf(const fs::path& path) { return cp936::FromUtf8(path.string()); }

  fs::path dir_;
};

std::string Failure(const char* message) { return std::string("failure: ") + message; }

TEST_F(DataOperations, DigestsAWholeFileByteForByte) {
  EXPECT_EQ(DigestOfFile(NameOf(Write("empty", ""))), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(DigestOfFile(NameOf(Write("abc", "abc"))), "900150983cd24fb0d6963f7d28e17f72");
  // A name with characters code page 936 has and lacks reaches the file.
  EXPECT_EQ(DigestOfFile(NameOf(Write("计算 😀 한.txt", "abc"))), "900150983cd24fb0d6963f7d28e17f72");
}

// Small files are read in turn with digesting, large ones by a second thread
// ahead of it: both must give the digest of the bytes in memory.
TEST_F(DataOperations, AFileOfManyChunksIsDigestedWhole) {
  for (const std::size_t size : {std::size_t{5 << 20} + 17, std::size_t{40 << 20} + 3}) {
    std::string content(size, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7919 >> 3);
    Held bytes(Value::NewBytes(content));
    Held expected(DigestTextOperation(*bytes));
    EXPECT_EQ(DigestOfFile(NameOf(Write("big", content))), expected->data()) << size;
  }
}

TEST_F(DataOperations, TextToBytesKeepsEveryByte) {
  const std::string text = "  计算\r\n€ ";
  Held value(Value::NewText(cp936::FromUtf8(text)));
  Held bytes(TextToBytesOperation(*value));
  EXPECT_EQ(bytes->kind(), ValueKind::Bytes);
  EXPECT_EQ(bytes->data(), cp936::FromUtf8(text));
}

TEST_F(DataOperations, AFileThatCannotBeReadGivesItsCauseNotADigest) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder");
  const struct {
    std::string name;
    const char* message;
  } cases[] = {
      {"", messages::kNoFileChosen},
      {NameOf(dir_ / "missing"), messages::kNotFound},
      {NameOf(dir_ / "missing" / "below"), messages::kNotFound},
      {NameOf(dir_ / "folder"), messages::kIsFolder},
      {NameOf(dir_ / "fifo"), messages::kNotRegular},
      {"/dev/zero", messages::kNotRegular},
      {"/dev/null", messages::kNotRegular},
      // A path the file dialog could not decode holds U+FFFD.
      {NameOf(dir_ / "bad\xEF\xBF\xBDname"), messages::kUnreadableName},
      // A name longer than a file's name can be (255 bytes): 256 letters, 100 CJK characters.
      {NameOf(dir_ / std::string(256, 'n')), messages::kNameTooLong},
      {NameOf(dir_ / "folder" / std::string(256, 'n') / "below"), messages::kNameTooLong},
      {NameOf(dir_ / [] { std::string name; for (int i = 0; i < 100; ++i) name += "长"; return name; }()),
       messages::kNameTooLong},
  };
  for (const auto& c : cases) EXPECT_EQ(DigestOfFile(c.name), Failure(c.message)) << c.name;
}

// A folder so deep that its path is longer than the system takes in one
// call (PATH_MAX), made and removed a folder at a time, with `content` in
// its file "hello.txt"; `md5sum` reads it through a relative name.
class DeepFolder {
 public:
  DeepFolder(const fs::path& under, const std::string& content) : top_(under / "deep") {
    int folder = ::open(under.c_str(), O_RDONLY | O_DIRECTORY);
    fs::path path = under;
    for (std::string name = "deep"; path.native().size() < PATH_MAX + 500; name = std::string(200, 'd')) {
      ::mkdirat(folder, name.c_str(), 0700);
      const int next = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY);
      ::close(folder);
      folder = next;
      path /= name;
    }
    const int file = ::openat(folder, "hello.txt", O_WRONLY | O_CREAT, 0600);
    EXPECT_EQ(::write(file, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    ::close(file);
    folder_fd_ = folder;
    file_ = path / "hello.txt";
  }
  ~DeepFolder() {
    ::close(folder_fd_);
    // rm walks a tree deeper than PATH_MAX, which std::filesystem cannot.
    [[maybe_unused]] const int removed = std::system(("rm -rf '" + top_.string() + "'").c_str());
  }
  const fs::path& file() const { return file_; }
  // The working folder for a while: the deepest one.
  int fd() const { return folder_fd_; }

 private:
  fs::path top_, file_;
  int folder_fd_ = -1;
};

TEST_F(DataOperations, AFileDeeperThanThePathLimitIsReadAndCheckedAfterwards) {
  const DeepFolder deep(dir_, "abc");
  ASSERT_GT(deep.file().native().size(), std::size_t{PATH_MAX});
  EXPECT_EQ(DigestOfFile(NameOf(deep.file())), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(DigestOfFile(NameOf(deep.file().parent_path() / "missing")), Failure(messages::kNotFound));
}

// Given as a bare name in its own folder, as "corvane hello.txt" is.
TEST_F(DataOperations, ABareNameUnderAWorkingFolderDeeperThanThePathLimitIsRead) {
  const DeepFolder deep(dir_, "abc");
  const int before = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::fchdir(deep.fd()), 0);
  const fs::path given = AbsolutePath("hello.txt");
  Held bytes(ReadFileOperation(given));
  Held digest(DigestTextOperation(*bytes));
  ASSERT_EQ(::fchdir(before), 0);
  ::close(before);
  EXPECT_EQ(cp936::ToUtf8(digest->data()), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(DataOperations, AFileWithoutReadPermissionGivesItsCause) {
  const fs::path path = Write("locked", "abc");
  fs::permissions(path, fs::perms::none);
  EXPECT_TRUE(testing::AsOrdinaryUser([&] { return DigestOfFile(NameOf(path)) == Failure(messages::kNoPermission); }))
      << "an ordinary user was not told that the file cannot be read";
}

TEST_F(DataOperations, ASocketIsNotAFile) {
  const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(server, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = (dir_ / "socket").string();
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(DigestOfFile(NameOf(path)), Failure(messages::kNotRegular));
  ::close(server);
}

// OpenSSL's MD5 of what an ordinary read of the file gives, as md5sum does.
std::string OracleDigestOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(content.data(), content.size(), digest, &size, EVP_md5(), nullptr);
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) hex += {kHex[digest[i] >> 4], kHex[digest[i] & 15]};
  return hex;
}

// Files of /proc say they hold 0 bytes, those of /sys 4096: both are read
// to their end, directly or through a link.
TEST_F(DataOperations, FilesOfProcAndSysAreReadToTheirEnd) {
  for (const fs::path path : {"/proc/version", "/sys/devices/system/cpu/online"}) {
    ASSERT_TRUE(fs::exists(path)) << path;
    const fs::path link = dir_ / ("link to " + path.filename().string());
    fs::create_symlink(path, link);
    EXPECT_EQ(DigestOfFile(NameOf(path)), OracleDigestOf(path)) << path;
    EXPECT_EQ(DigestOfFile(NameOf(link)), OracleDigestOf(path)) << link;
  }
}

TEST_F(DataOperations, AReadThatFailsGivesItsCause) {
  Held name(Value::NewText("scripted"));
  Held bytes(ReadWholeFileOperation(*name, [](const fs::path&) -> OpenedFile {
    return std::make_unique<testing::ScriptedFile>(std::string(3 << 20, 'x'), 3 << 20, testing::Change::ReadError);
  }));
  Held digest(DigestTextOperation(*bytes));
  EXPECT_EQ(cp936::ToUtf8(digest->data()), messages::kReadError);
}

// A real file, changed by another writer after the first chunk was read;
// the writer waits a moment first so that the file system's clock moves on.
enum class RealChange { RewriteInPlace, Append, Truncate };

class ChangedAfterFirstRead final : public FileSource {
 public:
  ChangedAfterFirstRead(std::unique_ptr<FileSource> file, fs::path path, RealChange change)
      : file_(std::move(file)), path_(std::move(path)), change_(change) {}
  // Any other change, made by `change`.
  ChangedAfterFirstRead(std::unique_ptr<FileSource> file, std::function<void()> change)
      : file_(std::move(file)), other_(std::move(change)) {}
  std::uint64_t size() const override { return file_->size(); }
  std::int64_t Read(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    const std::int64_t n = file_->Read(offset, buffer);
    if (reads_++ == 0) Change();
    return n;
  }
  bool Unchanged() const override { return file_->Unchanged(); }

 private:
  void Change() {
    if (other_) return other_();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    switch (change_) {
      case RealChange::RewriteInPlace: {
        std::fstream out(path_, std::ios::in | std::ios::out | std::ios::binary);
        out.seekp(100);
        out << "rewritten";
        out.seekp(4 << 20);
        out << "in two places";
        break;
      }
      case RealChange::Append: std::ofstream(path_, std::ios::app) << "appended"; break;
      case RealChange::Truncate: fs::resize_file(path_, 1 << 20); break;
    }
  }

  std::unique_ptr<FileSource> file_;
  fs::path path_;
  RealChange change_ = RealChange::Append;
  std::function<void()> other_;
  int reads_ = 0;
};

TEST_F(DataOperations, AFileChangedWhileItIsReadHasNoDigest) {
  for (const RealChange change : {RealChange::RewriteInPlace, RealChange::Append, RealChange::Truncate}) {
    for (const std::size_t size : {std::size_t{6} << 20, std::size_t{24} << 20}) {  // read in turn, and ahead
      const fs::path path = Write("changing", std::string(size, 'x'));
      Held name(Value::NewText(NameOf(path)));
      Held bytes(ReadWholeFileOperation(*name, [&](const fs::path& opened_path) -> OpenedFile {
        OpenedFile opened = OpenFileSource(opened_path);
        auto& file = std::get<std::unique_ptr<FileSource>>(opened);
        return std::make_unique<ChangedAfterFirstRead>(std::move(file), path, change);
      }));
      Held digest(DigestTextOperation(*bytes));
      EXPECT_EQ(cp936::ToUtf8(digest->data()), messages::kChangedWhileRead)
          << "change " << static_cast<int>(change) << ", size " << size;
    }
  }
}

TEST_F(DataOperations, AFileCutShortOrGrownWhileReadHasNoDigest) {
  for (const std::uintmax_t size : {3u << 20, 24u << 20}) {
    for (const bool grow : {false, true}) {
      const fs::path path = Write("changing", std::string(size, 'x'));
      Held name(Value::NewText(NameOf(path)));
      Held bytes(ReadWholeFileOperation(*name));
      ASSERT_FALSE(bytes->IsFailure());
      fs::resize_file(path, grow ? size + (1 << 20) : size / 3);
      Held digest(DigestTextOperation(*bytes));
      EXPECT_TRUE(digest->IsFailure()) << (grow ? "grown" : "cut short") << " from " << size;
      EXPECT_EQ(cp936::ToUtf8(digest->data()), messages::kChangedWhileRead);
    }
  }
}

// While it is read, its path comes to name another file, at once (within
// the file system's clock tick, where the file's own times say nothing): the
// digest would be shown under a name that is no longer the file's.
TEST_F(DataOperations, AFileWhosePathNamesAnotherOnceReadHasNoDigest) {
  const struct {
    const char* name;
    bool link;  // the path read is a link to the file
    void (*change)(const fs::path& path, const fs::path& dir);
  } cases[] = {
      {"renamed away, another put in its place", false,
       [](const fs::path& path, const fs::path& dir) {
         fs::rename(path, dir / "old");
         std::ofstream(path, std::ios::binary) << std::string(6 << 20, 'y');
       }},
      {"another renamed over it", false,
       [](const fs::path& path, const fs::path& dir) {
         std::ofstream(dir / "new", std::ios::binary) << std::string(6 << 20, 'y');
         fs::rename(dir / "new", path);
       }},
      {"its link pointed at another", true,
       [](const fs::path& path, const fs::path& dir) {
         std::ofstream(dir / "other", std::ios::binary) << std::string(6 << 20, 'y');
         fs::create_symlink(dir / "other", dir / "link.new");
         fs::rename(dir / "link.new", path);
       }},
  };
  for (const auto& c : cases) {
    const fs::path file = Write("file", std::string(6 << 20, 'x'));
    fs::path path = file;
    if (c.link) fs::create_symlink(file, path = dir_ / "link");
    Held name(Value::NewText(NameOf(path)));
    Held bytes(ReadWholeFileOperation(*name, [&](const fs::path& opened_path) -> OpenedFile {
      OpenedFile opened = OpenFileSource(opened_path);
      auto& source = std::get<std::unique_ptr<FileSource>>(opened);
      return std::make_unique<ChangedAfterFirstRead>(std::move(source), [&] { c.change(path, dir_); });
    }));
    Held digest(DigestTextOperation(*bytes));
    EXPECT_EQ(cp936::ToUtf8(digest->data()), messages::kChangedWhileRead) << c.name;
    for (const char* left : {"file", "link", "old", "new", "other"}) fs::remove(dir_ / left);
  }
}

// Its name now names another file: the digest shown would not be that
// file's, and the user is told the file changed (its status-change time
// says so), as GNU tar does.
TEST_F(DataOperations, AFileReplacedWhileItIsReadHasNoDigest) {
  const fs::path path = Write("replaced", "abc");
  Held name(Value::NewText(NameOf(path)));
  Held bytes(ReadWholeFileOperation(*name));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  fs::remove(path);
  Write("replaced", "something else");
  Held digest(DigestTextOperation(*bytes));
  EXPECT_EQ(cp936::ToUtf8(digest->data()), messages::kChangedWhileRead);
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// A file's bytes are kept for the check while they can be, so such a file
// is read; one that holds more than is kept is digested from a mapping
// and keeps nothing. Both give their digest.
TEST_F(DataOperations, AFileIsKeptUpToItsLimitAndMappedBeyondIt) {
  constexpr std::uint64_t kLimit = 16 << 20;
  for (const std::uint64_t size : {kLimit, kLimit + 1}) {
    std::string content(size, '\0');
    for (std::uint64_t i = 0; i < size; ++i) content[i] = static_cast<char>((i * 7) >> 3);
    const fs::path path = Write("kept " + std::to_string(size), content);
    Held name(Value::NewText(NameOf(path)));
    Held bytes(ReadWholeFileOperation(*name));
    ASSERT_FALSE(bytes->IsFailure());
    KeptBytes kept{kLimit};
    digest::Engine engine;
    engine.Add(JobFor(*bytes, std::vector<Algorithm>{Algorithm::Md5}, &kept));
    engine.Wait();
    Held digest(DigestValue(*bytes, std::move(engine.TakeFinished().front())));
    Held expected(DigestTextOperation(*Held(Value::NewText(content))));
    EXPECT_EQ(digest->data(), expected->data()) << size;
    EXPECT_EQ(kept.whole, size <= kLimit) << size;
    EXPECT_EQ(kept.bytes == content, size <= kLimit) << size;
  }
}

}  // namespace
}  // namespace corvane
