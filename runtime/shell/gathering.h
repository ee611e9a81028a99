#pragma once
// Files sent one per process, gathered into one. Explorer's verb on several
// selected files starts one program per file; the first of them to start
// waits a short quiet period for the others' files before its window
// opens, so the user sees one list, not a window per file. These are the
// rules of that wait and of what another process may send; the system's
// mechanics (who is first, how a path is sent) belong to the binding.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace corvane {

class Gathering {
 public:
  using Clock = std::chrono::steady_clock;

  // The processes Explorer starts together start within some tens of
  // milliseconds of each other, but a busy machine spreads them: each
  // arrival gives the others `quiet` more, and `cap` after the start the
  // window opens whatever still comes.
  static constexpr std::chrono::milliseconds kQuiet{400};
  static constexpr std::chrono::milliseconds kCap{3000};

  explicit Gathering(Clock::time_point start, Clock::duration quiet = kQuiet, Clock::duration cap = kCap)
      : start_(start), quiet_(quiet), cap_(cap), deadline_(start + std::min(quiet, cap)) {}

  // Another process's file arrived at `now`: whether it is taken (the
  // sender then ends) and the wait goes on. Once over, nothing is taken,
  // and the sender opens its file itself.
  bool Arrived(Clock::time_point now);
  // Whether the wait is over at `now`: once over, it stays over.
  bool Over(Clock::time_point now);
  // When the wait ends unless another file arrives.
  Clock::time_point Deadline() const { return deadline_; }

 private:
  Clock::time_point start_;
  Clock::duration quiet_;
  Clock::duration cap_;
  Clock::time_point deadline_;
  bool over_ = false;
};

// What another process sent, as a path to take: UTF-16 code units without
// a terminator, as an absolute Windows path (C:\... or \\server\...); any
// other size or content, nothing. The bytes come from another process and
// may be anything.
std::optional<std::u16string> SentPath(std::span<const std::byte> bytes);

// The longest path the system opens, in UTF-16 code units.
inline constexpr std::size_t kLongestSentPath = 32767;

}  // namespace corvane
