// Files on POSIX systems, opened by their path's exact bytes.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>  // PATH_MAX
#include <optional>
#include <string>
#include <utility>

#include "runtime/files/file_source.h"
#include "runtime/files/posix/cut_guard.h"

namespace corvane {

namespace {

// What fstat says of a file that a change would alter: which file it is,
// its size, and when its data and its inode last changed. A change within
// one tick of the file system's clock that keeps the size cannot be seen.
bool SameState(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Runs `at(folder, rest)` for the file `path` names, as `at(AT_FDCWD,
// path)` would, for a path of any length: the system takes at most PATH_MAX
// bytes in one call, so a longer one (a relative name under a deep working
// folder, made absolute) is walked a few folders at a time, each opened
// from the last, as the system itself walks them.
template <typename At>
int AtPath(const std::string& path, At at) {
  if (path.size() < PATH_MAX) return at(AT_FDCWD, path.c_str());
#ifdef O_PATH
  constexpr int kFolder = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
  constexpr int kFolder = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
  int folder = path.front() == '/' ? ::open("/", kFolder) : AT_FDCWD;
  if (folder == -1) return -1;
  std::size_t start = path.find_first_not_of('/');
  int result = -1;
  for (;;) {
    if (start == std::string::npos) {  // only slashes were left: the folder itself
      result = at(folder, ".");
      break;
    }
    if (path.size() - start < PATH_MAX) {
      result = at(folder, path.c_str() + start);
      break;
    }
    const std::size_t cut = path.rfind('/', start + PATH_MAX - 1);
    if (cut == std::string::npos || cut <= start) {  // one name alone is too long
      errno = ENAMETOOLONG;
      break;
    }
    const int next = ::openat(folder, path.substr(start, cut - start).c_str(), kFolder);
    const int error = errno;
    if (folder != AT_FDCWD) ::close(folder);
    errno = error;
    if (next < 0) return -1;
    folder = next;
    start = path.find_first_not_of('/', cut);
  }
  const int error = errno;
  if (folder != AT_FDCWD) ::close(folder);
  errno = error;
  return result;
}

// Whether `path` names the file `opened` is of. Which file a path names
// changes without the file itself changing at all: a link re-pointed, a
// file renamed away and another put in its place within one clock tick.
bool PathNames(const std::string& path, const struct stat& opened) {
  struct stat now {};
  const int found = AtPath(path, [&](int folder, const char* rest) { return ::fstatat(folder, rest, &now, 0); });
  return found == 0 && now.st_dev == opened.st_dev && now.st_ino == opened.st_ino;
}

// A window of a file mapped read-only, guarded against the file being cut
// short under it.
class PosixWindow final : public FileWindow {
 public:
  PosixWindow(void* at, std::size_t length, int guard) : at_(at), length_(length), guard_(guard) {}
  ~PosixWindow() override {
    cut_guard::Release(guard_);
    ::munmap(at_, length_);
  }
  PosixWindow(const PosixWindow&) = delete;
  PosixWindow& operator=(const PosixWindow&) = delete;

  std::span<const std::uint8_t> bytes() const override { return {static_cast<const std::uint8_t*>(at_), length_}; }
  bool Cut() const override { return cut_guard::Cut(guard_); }
  void Prepare(std::span<const std::uint8_t> part) const override {
#ifdef MADV_POPULATE_READ
    // Fails where the system is older (before Linux 5.14) or past a new
    // end of the file, which is then met and caught as it is digested.
    static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(part.data()) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(part.data() + part.size());
    static_cast<void>(::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_READ));
#else
    static_cast<void>(part);
#endif
  }

 private:
  void* at_;
  std::size_t length_;
  int guard_;
};

std::unique_ptr<FileWindow> MapWindow(int fd, std::uint64_t offset, std::size_t length) {
  static const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  if (length == 0 || offset % page != 0) return nullptr;
  void* at = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, static_cast<off_t>(offset));
  if (at == MAP_FAILED) return nullptr;  // a file system that maps nothing (/proc), or no room
  // Only advice: read ahead of the faults, and drop what was read first.
  static_cast<void>(::madvise(at, length, MADV_SEQUENTIAL));
  const int guard = cut_guard::Guard(at, length);
  if (guard < 0) {
    ::munmap(at, length);
    return nullptr;
  }
  return std::make_unique<PosixWindow>(at, length, guard);
}

class PosixFile final : public FileSource {
 public:
  PosixFile(int fd, const struct stat& opened, std::string path) : fd_(fd), opened_(opened), path_(std::move(path)) {}
  ~PosixFile() override { ::close(fd_); }

  std::uint64_t size() const override { return static_cast<std::uint64_t>(opened_.st_size); }

  std::int64_t Read(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    for (;;) {
      const ssize_t n = ::pread(fd_, buffer.data(), buffer.size(), static_cast<off_t>(offset));
      if (n >= 0 || errno != EINTR) return n;
    }
  }

  bool Unchanged() const override {
    struct stat now {};
    return ::fstat(fd_, &now) == 0 && SameState(opened_, now) && PathNames(path_, opened_);
  }

  std::unique_ptr<FileWindow> Map(std::uint64_t offset, std::size_t length) override {
    return MapWindow(fd_, offset, length);
  }

 private:
  int fd_;
  struct stat opened_;
  std::string path_;
};

// Below this a file is read in one or two reads: read-ahead has nothing to add.
constexpr off_t kAdviseFrom = 256 << 10;

FileError OpenError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return FileError::NotFound;
    case EACCES:
    case EPERM:
      return FileError::NoPermission;
    case EISDIR:
      return FileError::IsFolder;
    case ENXIO:  // a socket, or a device with nothing behind it
    case ENODEV:
      return FileError::NotRegular;
    case ENAMETOOLONG:
      return FileError::NameTooLong;
    default:
      return FileError::ReadError;
  }
}

// Only a regular file is read: a folder, a device, a pipe or a socket would
// never end or never start.
std::optional<FileError> CheckRegular(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return std::nullopt;
  return S_ISDIR(info.st_mode) ? FileError::IsFolder : FileError::NotRegular;
}

}  // namespace

OpenedFile OpenFileSource(const std::filesystem::path& path) {
  const std::string& name = path.native();
  if (name.empty()) return FileError::NoName;
  if (name.find('\0') != std::string::npos) return FileError::BadName;  // would name another file
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the file
  // is checked to be regular before a byte is read. It stays: it changes
  // nothing for a regular file (open(2)), and a list of a hundred thousand
  // small files would pay two more calls for each.
  const int fd = AtPath(name, [](int folder, const char* rest) {
    return ::openat(folder, rest, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  });
  if (fd < 0) return OpenError(errno);
  struct stat info {};
  const std::optional<FileError> refusal = ::fstat(fd, &info) != 0 ? FileError::ReadError : CheckRegular(info);
  if (refusal) {
    ::close(fd);
    return *refusal;
  }
  // Only advice: a file system that takes none is read all the same. A
  // small file is read in one go, without it: a list of a hundred thousand
  // would pay a call more for each.
  if (info.st_size > kAdviseFrom) static_cast<void>(::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL));
  return std::make_unique<PosixFile>(fd, info, name);
}

}  // namespace corvane
