#pragma once
// A file opened for reading, whose bytes are read when they are digested.
// Files are named by the system's own paths and fail with a small error
// value: saying it to the user is the caller's affair.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <variant>

namespace corvane {

// Why a file cannot be read, or could not be read to its end.
enum class FileError {
  NoName,            // no file was named at all
  NotFound,
  NoPermission,
  Locked,            // another program holds it (Windows)
  IsFolder,
  NotRegular,        // a device, a pipe or a socket
  BadName,           // a name no file can have
  NameTooLong,       // a name longer than the system takes for one file
  ChangedWhileRead,
  ReadError,
};

// A stretch of an open file mapped into memory: its bytes are read straight
// from the system's cache, without a copy, as long as the window lives.
class FileWindow {
 public:
  virtual ~FileWindow() = default;
  virtual std::span<const std::uint8_t> bytes() const = 0;
  // Whether the file was cut short under the window while it was read: the
  // bytes past its new end then read as zeros instead of stopping the
  // program, and whatever was digested from them is not the file's.
  virtual bool Cut() const = 0;
  // Brings in the pages of `part` (of bytes()) now, on the calling thread,
  // so that the threads digesting them meet no page fault: only advice.
  virtual void Prepare(std::span<const std::uint8_t> /*part*/) const {}
};

class FileSource {
 public:
  virtual ~FileSource() = default;
  // The size the system gave when the file was opened. It serves only to
  // show progress: a file is read to its end whatever it says, since files
  // such as those of /proc and /sys give 0 or 4096 for any content.
  virtual std::uint64_t size() const = 0;
  // Reads the bytes from `offset` on into `buffer`: the count, 0 at the end,
  // or -1 on an error of the device.
  virtual std::int64_t Read(std::uint64_t offset, std::span<std::uint8_t> buffer) = 0;
  // Whether the system still says of the open file what it said when it
  // was opened (which file, its size, when it was last written), and its
  // path still names that very file: false when it was changed, or renamed
  // away and replaced, meanwhile, or when that cannot be asked.
  virtual bool Unchanged() const = 0;
  // The `length` bytes from `offset` on (a multiple of 1 MiB) mapped into
  // memory, or null where the system will not map the file (those of /proc,
  // Windows' files) or has no room: the caller then reads it.
  virtual std::unique_ptr<FileWindow> Map(std::uint64_t /*offset*/, std::size_t /*length*/) { return nullptr; }
};

using OpenedFile = std::variant<std::unique_ptr<FileSource>, FileError>;

// Opens a file by its path. Only regular files are opened: a folder, a
// device or a pipe would never end or never start.
OpenedFile OpenFileSource(const std::filesystem::path& path);

// Opens a file by its path: OpenFileSource, or in tests scripted sources.
using FileOpener = std::function<OpenedFile(const std::filesystem::path& path)>;

}  // namespace corvane
