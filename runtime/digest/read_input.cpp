#include "runtime/digest/read_input.h"

#include <algorithm>
#include <memory>

#include "runtime/digest/in_turn.h"
#include "runtime/digest/mapped_windows.h"
#include "runtime/digest/side_by_side.h"

namespace corvane::digest {

namespace {

// An input read in turn needs no more than its size (and a byte to see
// its end in the same read): a text of a few bytes takes no megabyte.
std::size_t InTurnChunk(std::uint64_t size) {
  constexpr std::size_t kSmallest = 64 << 10;
  return static_cast<std::size_t>(std::clamp<std::uint64_t>(size + 1, kSmallest, kChunk));
}

std::unique_ptr<Feed> FeedFor(std::uint64_t size, const std::vector<Algorithm>& algorithms, ReadBuffer& buffer) {
  if (size >= kSideBySideFrom) return std::make_unique<SideBySide>(algorithms, buffer.Get(kSlots * kChunk), kSlots);
  return std::make_unique<InTurn>(algorithms, buffer.Get(InTurnChunk(size)));
}

// The next chunk into `feed`: lent from the mapped file where it is mapped,
// read otherwise. The bytes, 0 at the end, -1 on an error of the device;
// `filled`, whether they filled the room they had.
std::int64_t Next(FileSource& file, std::uint64_t offset, MappedWindows& windows, Feed& feed, bool& filled) {
  windows.Drop(feed.Settled());
  if (const std::span<const std::uint8_t> mapped = windows.Next(offset, kChunk); !mapped.empty()) {
    feed.Lend(mapped);
    filled = mapped.size() == kChunk;
    return static_cast<std::int64_t>(mapped.size());
  }
  const std::span<std::uint8_t> space = feed.Space();
  const std::int64_t n = file.Read(offset, space);
  if (n > 0) feed.Take(static_cast<std::size_t>(n));
  filled = n == static_cast<std::int64_t>(space.size());
  return n;
}

}  // namespace

std::span<std::uint8_t> ReadBuffer::Get(std::size_t size) {
  if (bytes_.size() < size) bytes_.resize(size);
  return std::span(bytes_).first(size);
}

Result ReadAndDigest(FileSource& file, const std::vector<Algorithm>& algorithms, ReadBuffer& buffer,
                     const ReadingHooks& hooks) {
  Result result;
  if (hooks.sized) hooks.sized(file.size());
  // The windows outlive the feed: its algorithms may still be reading them
  // when it is dropped.
  MappedWindows windows(file, kSideBySideFrom);
  const std::unique_ptr<Feed> feed = FeedFor(file.size(), algorithms, buffer);
  for (;;) {
    if (hooks.stopped && hooks.stopped()) {
      result.cancelled = true;
      return result;
    }
    bool filled = false;
    const std::int64_t n = Next(file, result.bytes, windows, *feed, filled);
    if (n < 0) {
      result.error = FileError::ReadError;
      return result;
    }
    if (n == 0) break;
    result.bytes += static_cast<std::uint64_t>(n);
    if (hooks.read) hooks.read(static_cast<std::uint64_t>(n));
    // A short read that reaches the size the file said is its end: a file
    // that grew meanwhile says another size at the end (Unchanged), and one
    // that says less than it holds (/proc, /sys) is read on to a read of 0.
    if (!filled && result.bytes == file.size() && file.size() > 0) break;
  }
  Digests digests = feed->Finish();
  // A file cut short under its mapping read as zeros past its new end.
  if (windows.Cut() || !file.Unchanged()) {
    result.error = FileError::ChangedWhileRead;
    return result;
  }
  result.digests = std::move(digests);
  return result;
}

Result RunJob(Job& job, const FileOpener& open, ReadBuffer& buffer, const ReadingHooks& hooks) {
  OpenedFile opened = job.Open(open);
  if (const FileError* error = std::get_if<FileError>(&opened)) return {.error = *error};
  return ReadAndDigest(*std::get<std::unique_ptr<FileSource>>(opened), job.algorithms(), buffer, hooks);
}

}  // namespace corvane::digest
