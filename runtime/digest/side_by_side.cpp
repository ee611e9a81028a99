#include "runtime/digest/side_by_side.h"

#include <algorithm>

namespace corvane::digest {

SideBySide::SideBySide(const std::vector<Algorithm>& algorithms, std::span<std::uint8_t> storage, std::size_t slots)
    : storage_(storage), slot_size_(storage.size() / slots), chunks_(slots) {
  for (Algorithm algorithm : algorithms)
    lanes_.push_back(std::make_unique<Lane>(Lane{algorithm, NewHasher(algorithm)}));
  for (auto& lane : lanes_) lane->thread = std::thread([this, &lane = *lane] { Run(lane); });
}

SideBySide::~SideBySide() { Stop(true); }

void SideBySide::Stop(bool drop) {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
    dropping_ = drop;
  }
  work_.notify_all();
  for (auto& lane : lanes_)
    if (lane->thread.joinable()) lane->thread.join();
}

std::span<std::uint8_t> SideBySide::Slot(std::uint64_t chunk) {
  return storage_.subspan((chunk % chunks_.size()) * slot_size_, slot_size_);
}

std::uint64_t SideBySide::Slowest() const {
  std::uint64_t slowest = taken_;
  for (const auto& lane : lanes_) slowest = std::min(slowest, lane->done);
  return slowest;
}

void SideBySide::Run(Lane& lane) {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [&] { return dropping_ || ending_ || lane.done < taken_; });
    if (dropping_ || lane.done == taken_) return;
    const std::span<const std::uint8_t> chunk = chunks_[lane.done % chunks_.size()];
    lock.unlock();
    lane.hasher->Update(chunk);
    lock.lock();
    ++lane.done;
    // The slot may be free now, if this lane was the last on it.
    room_.notify_one();
  }
}

void SideBySide::WaitForRoom(std::unique_lock<std::mutex>& lock) {
  room_.wait(lock, [&] { return taken_ - Slowest() < chunks_.size(); });
}

std::span<std::uint8_t> SideBySide::Space() {
  std::unique_lock lock(mutex_);
  WaitForRoom(lock);
  return Slot(taken_);
}

void SideBySide::Hand(std::span<const std::uint8_t> chunk) {
  chunks_[taken_ % chunks_.size()] = chunk;
  ++taken_;
}

void SideBySide::Take(std::size_t count) {
  {
    std::lock_guard lock(mutex_);
    Hand(Slot(taken_).first(count));
  }
  work_.notify_all();
}

void SideBySide::Lend(std::span<const std::uint8_t> chunk) {
  {
    std::unique_lock lock(mutex_);
    WaitForRoom(lock);
    Hand(chunk);
  }
  work_.notify_all();
}

std::uint64_t SideBySide::Settled() {
  std::lock_guard lock(mutex_);
  return Slowest();
}

Digests SideBySide::Finish() {
  Stop(false);
  Digests digests;
  for (auto& lane : lanes_) digests[lane->algorithm] = lane->hasher->Finish();
  return digests;
}

}  // namespace corvane::digest
