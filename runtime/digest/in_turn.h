#pragma once
// The algorithms of a small input fed one after the other on the reading
// thread: a thread of their own would cost more than it saves.

#include <memory>
#include <utility>
#include <vector>

#include "runtime/digest/feed.h"
#include "runtime/hash/hasher.h"

namespace corvane::digest {

class InTurn final : public Feed {
 public:
  // `buffer`, the reader's own, is reused from input to input.
  InTurn(const std::vector<Algorithm>& algorithms, std::span<std::uint8_t> buffer);

  std::span<std::uint8_t> Space() override { return buffer_; }
  void Take(std::size_t count) override { Lend(buffer_.first(count)); }
  void Lend(std::span<const std::uint8_t> chunk) override;
  std::uint64_t Settled() override { return taken_; }
  Digests Finish() override;

 private:
  std::vector<std::pair<Algorithm, std::unique_ptr<Hasher>>> hashers_;
  std::span<std::uint8_t> buffer_;
  std::uint64_t taken_ = 0;
};

}  // namespace corvane::digest
