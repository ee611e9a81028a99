// POSIX: lstat() and realpath().

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "runtime/files/path_facts.h"

namespace corvane {

PathFacts LookAt(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    switch (errno) {
      case ENOENT:
      case ENOTDIR: return {};
      case EACCES: return {.error = FileError::NoPermission};
      case ENAMETOOLONG: return {.error = FileError::NameTooLong};
      default: return {.error = FileError::ReadError};
    }
  }
  if (S_ISLNK(info.st_mode)) return {PathFacts::Kind::Link};
  if (S_ISDIR(info.st_mode)) return {PathFacts::Kind::Folder};
  if (!S_ISREG(info.st_mode)) return {PathFacts::Kind::Other};
  return {PathFacts::Kind::File, static_cast<std::uint64_t>(info.st_size)};
}

std::optional<std::filesystem::path> RealPath(const std::filesystem::path& path) {
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  return std::filesystem::path(real.get());
}

}  // namespace corvane
