#pragma once
// What a run of a checksum list says of each entry, as values: a window
// words them, a headless tool prints them as the sum tools do.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/check/listed_path.h"
#include "runtime/check/whole_list.h"
#include "runtime/files/file_source.h"
#include "runtime/files/folder_walk.h"
#include "runtime/hash/algorithm.h"

namespace corvane::verify {

enum class Status : std::uint8_t {
  Pending,     // not checked yet
  Match,       // the file's digest is the one listed
  Mismatch,    // it is another
  Missing,     // no file has the name
  Unreadable,  // a file is there but cannot be read (no permission, a folder, a device ...): `file_error`
  Malformed,   // the line gives no entry that can be checked: `fault`
  Refused,     // the name is never opened (a network or device path on Windows ...): `refusal`
  ListItself,  // the list names itself: it cannot hold its own digest
  Cancelled,   // the run was stopped before its file was read to its end
  // Files given to be digested, with nothing to compare against:
  Computed,  // its digest was made
  Skipped,   // under a folder, but never read (a device, a link out of it ...): `skip`
};
inline constexpr std::size_t kStatuses = 11;

// One entry as a window shows it.
struct Row {
  std::size_t line = 0;  // in the list, counted from 1
  std::string name;      // UTF-8, as listed; for a malformed line, the line
  std::optional<Algorithm> algorithm;
  Status status = Status::Pending;
  std::optional<FileError> file_error;  // Missing (NotFound) and Unreadable
  std::optional<LineFault> fault;       // Malformed
  std::optional<Refusal> refusal;       // Refused
  std::optional<WalkedFile::Skip> skip; // Skipped
  bool outside = false;       // absolute, or leaving the list's folder
  bool through_link = false;  // reached through a link that leads out of the list's folder
  std::optional<std::uint64_t> size;  // bytes, once the file was looked at or read
  std::string expected;  // lowercase hexadecimal, as listed; empty for a malformed line
  std::string computed;  // once read: Match, Mismatch and Computed
};

// Two files given together, once both were read: whether they are the
// same, and where both are small enough to be read again side by side,
// the first byte at which they part.
struct Comparison {
  bool identical = false;  // the same digest and the same size
  std::optional<std::uint64_t> first_difference;  // counted from 0; the shorter's size when it is the longer's start
};

struct Counts {
  std::array<std::size_t, kStatuses> by_status{};
  std::size_t entries = 0;
  // Files (each once, however often listed) that are there and those that
  // are not: a mirror's list beside one downloaded file names many absent.
  std::size_t files_present = 0;
  std::size_t files_absent = 0;
  std::size_t outside = 0;       // entries marked so
  std::size_t through_link = 0;  // entries marked so

  std::size_t of(Status status) const { return by_status[static_cast<std::size_t>(status)]; }
};

enum class Stage : std::uint8_t {
  Reading,   // the list itself; no rows yet
  Checking,  // rows known, files being read
  Finished,  // every row settled (or cancelled)
};

struct Progress {
  Stage stage = Stage::Reading;
  // The files' bytes, for speed and time left: those read, of the sizes of
  // the files looked at so far (a few thousand ahead of those being read).
  // The two meet once every file has been read.
  std::uint64_t bytes_done = 0;
  std::uint64_t bytes_total = 0;
  // Files to read, each once however often it is listed.
  std::size_t files_done = 0;
  std::size_t files_total = 0;
  std::size_t entries_done = 0;  // no longer pending
  std::size_t entries_total = 0;
  bool cancelled = false;
};

enum class RowOrder {
  Listed,         // the list's
  ProblemsFirst,  // mismatches, then unreadable, missing, malformed, refused, skipped, cancelled, pending; each in the list's order
};

// A status's place in ProblemsFirst.
int Rank(Status status);

}  // namespace corvane::verify
