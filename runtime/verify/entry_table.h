#pragma once
// The entries of a run, stored compactly: memory grows with the number of
// entries, not with the files' sizes, and stays near 100 bytes an entry
// (a name as long as it is in an arena, the digests as bytes, not
// hexadecimal strings, a status byte), so that a list of a million files
// takes about as much again as the list itself. Not thread-safe: the run
// guards it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/check/whole_list.h"
#include "runtime/verify/blocks.h"
#include "runtime/verify/status.h"

namespace corvane::verify {

inline constexpr std::uint32_t kNoEntry = 0xFFFFFFFFu;

struct Entry {
  Arena::Ref name;
  Arena::Ref digests;  // the expected digest's bytes, then the computed one's
  std::uint64_t size = kUnknownSize;
  std::uint32_t name_size = 0;
  std::uint32_t line = 0;
  std::uint32_t next_same = kNoEntry;  // the next entry of the same file, in the list's order
  std::uint8_t algorithm = kNoAlgorithm;
  Status status = Status::Pending;
  std::uint8_t reason = 0;  // by status: a FileError, a LineFault or a Refusal
  std::uint8_t flags = 0;

  static constexpr std::uint64_t kUnknownSize = ~std::uint64_t{0};
  static constexpr std::uint8_t kNoAlgorithm = 0xFF;
  // Flags.
  static constexpr std::uint8_t kOutside = 1;
  static constexpr std::uint8_t kThroughLink = 2;
  static constexpr std::uint8_t kFirst = 4;        // the first entry of its file: its file's job
  static constexpr std::uint8_t kFound = 8;        // its file is there (looked at)
  static constexpr std::uint8_t kAbsent = 16;      // its file is not
  static constexpr std::uint8_t kGiven = 32;       // given, not listed: its digests hold the computed one only

  bool Has(std::uint8_t flag) const { return flags & flag; }
  std::optional<Algorithm> algorithm_value() const {
    if (algorithm == kNoAlgorithm) return std::nullopt;
    return static_cast<Algorithm>(algorithm);
  }
};

class EntryTable {
 public:
  void Add(const ListEntry& listed);
  // A file given to be digested in `algorithm`, with nothing to compare
  // against: `status` Pending (with its size looked at) or settled already
  // (Skipped, Missing, Unreadable with `reason`).
  void AddGiven(std::string_view name, Algorithm algorithm, std::optional<std::uint64_t> size, Status status,
                std::uint8_t reason = 0);
  std::size_t size() const { return entries_.size(); }
  Entry& operator[](std::size_t index) { return entries_[index]; }
  const Entry& operator[](std::size_t index) const { return entries_[index]; }

  std::string_view name(const Entry& entry) const { return {names_.At(entry.name), entry.name_size}; }
  std::string_view expected(const Entry& entry) const;  // bytes
  // Stores the digest the file gave, in lowercase hexadecimal, and says
  // whether it is the one listed (never, for a file given).
  bool SetComputed(Entry& entry, std::string_view hex);

  // `index`'s entry as a window shows it.
  Row RowOf(std::size_t index) const;
  // Memory held, for the tests that keep it small.
  std::size_t bytes() const { return entries_.bytes() + names_.bytes() + digests_.bytes(); }

 private:
  Blocks<Entry> entries_;
  Arena names_;
  Arena digests_;
};

}  // namespace corvane::verify
