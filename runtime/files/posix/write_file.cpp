#include "runtime/files/write_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace corvane {

namespace {

WriteError ErrorOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return WriteError::NoPermission;
    case ENOENT:
    case ENOTDIR: return WriteError::NoFolder;
    case EISDIR: return WriteError::IsFolder;
    case ENOSPC:
    case EDQUOT: return WriteError::NoSpace;
    default: return WriteError::Failed;
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<WriteError> WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  struct stat there {};
  if (::stat(path.c_str(), &there) == 0 && S_ISDIR(there.st_mode)) return WriteError::IsFolder;
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::string temporary = (folder / ("." + path.filename().native() + ".XXXXXX")).native();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return ErrorOf(errno);
  // As a file created by the user's own programs: what the umask allows.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const int error = errno;
  if (::close(fd) != 0 || !written) {
    ::unlink(temporary.c_str());
    return ErrorOf(written ? errno : error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int rename_error = errno;
    ::unlink(temporary.c_str());
    return ErrorOf(rename_error);
  }
  return std::nullopt;
}

}  // namespace corvane
