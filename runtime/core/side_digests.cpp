#include "runtime/core/side_digests.h"

namespace corvane {

SideDigests::SideDigests(const std::vector<Algorithm>& algorithms, bool on_a_thread) {
  for (Algorithm algorithm : algorithms) hashers_.emplace_back(algorithm, NewHasher(algorithm));
  if (on_a_thread && !hashers_.empty()) thread_ = std::thread([this] { Run(); });
}

SideDigests::~SideDigests() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void SideDigests::Feed(std::span<const std::uint8_t> chunk) {
  for (auto& [algorithm, hasher] : hashers_) hasher->Update(chunk);
}

void SideDigests::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || busy_; });
    if (stopping_) return;
    const std::span<const std::uint8_t> chunk = chunk_;
    lock.unlock();
    Feed(chunk);
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

void SideDigests::Begin(std::span<const std::uint8_t> chunk) {
  if (hashers_.empty() || chunk.empty()) return;
  if (!thread_.joinable()) return Feed(chunk);
  {
    std::lock_guard lock(mutex_);
    chunk_ = chunk;
    busy_ = true;
  }
  changed_.notify_all();
}

void SideDigests::Wait() {
  if (!thread_.joinable()) return;
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !busy_; });
}

std::map<Algorithm, std::string> SideDigests::Finish() {
  Wait();
  std::map<Algorithm, std::string> digests;
  for (auto& [algorithm, hasher] : hashers_) digests[algorithm] = hasher->Finish();
  return digests;
}

}  // namespace corvane
