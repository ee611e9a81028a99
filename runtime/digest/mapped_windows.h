#pragma once
// A large file read without a copy: mapped into memory a window at a time,
// its chunks lent to the algorithms where they lie, and each window dropped
// once every algorithm is past it, so that no more than a window or two is
// ever resident. Where the system will not map the file, or stops mapping
// it partway, the rest is read as any file is.

#include <cstdint>
#include <deque>
#include <memory>
#include <span>

#include "runtime/files/file_source.h"

namespace corvane::digest {

// A window of 32 MiB: a map and an unmap cost little beside its digest, and
// two of them resident stay small beside the memory of any machine.
inline constexpr std::size_t kWindow = 32 << 20;

class MappedWindows {
 public:
  // Maps `file` only from the size given on: below it, reading costs less.
  MappedWindows(FileSource& file, std::uint64_t from);
  MappedWindows(const MappedWindows&) = delete;
  MappedWindows& operator=(const MappedWindows&) = delete;

  // The chunk of at most `chunk` bytes at `offset` (where the last ended),
  // mapped; empty past the size the file said at its opening, or where it
  // cannot be mapped: from there on, the file is read.
  std::span<const std::uint8_t> Next(std::uint64_t offset, std::size_t chunk);
  // Drops the windows every algorithm is past, `settled` being the count of
  // chunks all are done with.
  void Drop(std::uint64_t settled);
  // Whether the file was cut short under a window while it was read.
  bool Cut() const;

 private:
  struct Window {
    std::unique_ptr<FileWindow> mapped;
    std::uint64_t offset;       // in the file
    std::uint64_t first_chunk;  // the count of chunks lent before it
  };

  FileSource& file_;
  bool mapping_;
  std::deque<Window> windows_;
  std::uint64_t lent_ = 0;  // chunks lent
  bool cut_ = false;        // a window dropped was cut
};

}  // namespace corvane::digest
