#pragma once
// The algorithms of a large input, each on a thread of its own (a lane),
// all fed the same chunks from a ring of buffers that the reader fills
// ahead of them. MD5 and SHA-512 then take two cores instead of one after
// the other, the copy from the page cache hides behind them, and a fast
// algorithm runs ahead of a slow one by up to the ring's size instead of
// waiting for it at every chunk. A buffer is read into again only once
// every lane is done with it.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/digest/feed.h"
#include "runtime/hash/hasher.h"

namespace corvane::digest {

class SideBySide final : public Feed {
 public:
  // `storage`, the reader's own, is cut into `slots` buffers.
  SideBySide(const std::vector<Algorithm>& algorithms, std::span<std::uint8_t> storage, std::size_t slots);
  ~SideBySide() override;
  SideBySide(const SideBySide&) = delete;
  SideBySide& operator=(const SideBySide&) = delete;

  std::span<std::uint8_t> Space() override;
  void Take(std::size_t count) override;
  void Lend(std::span<const std::uint8_t> chunk) override;
  std::uint64_t Settled() override;
  Digests Finish() override;

 private:
  struct Lane {
    Algorithm algorithm;
    std::unique_ptr<Hasher> hasher;
    std::uint64_t done = 0;  // chunks digested
    std::thread thread;
  };

  void Run(Lane& lane);
  std::span<std::uint8_t> Slot(std::uint64_t chunk);
  std::uint64_t Slowest() const;
  void WaitForRoom(std::unique_lock<std::mutex>& lock);
  void Hand(std::span<const std::uint8_t> chunk);
  void Stop(bool drop);

  std::vector<std::unique_ptr<Lane>> lanes_;
  std::span<std::uint8_t> storage_;
  std::size_t slot_size_;
  std::vector<std::span<const std::uint8_t>> chunks_;  // the chunk in each place of the ring
  std::mutex mutex_;
  std::condition_variable work_;  // the lanes wait for chunks
  std::condition_variable room_;  // the reader waits for a free slot
  std::uint64_t taken_ = 0;       // chunks handed to the lanes
  bool ending_ = false;           // no more chunks: the lanes finish those they have
  bool dropping_ = false;         // stop at once
};

}  // namespace corvane::digest
