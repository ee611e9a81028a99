#include "runtime/digest/in_turn.h"

namespace corvane::digest {

InTurn::InTurn(const std::vector<Algorithm>& algorithms, std::span<std::uint8_t> buffer) : buffer_(buffer) {
  for (Algorithm algorithm : algorithms) hashers_.emplace_back(algorithm, NewHasher(algorithm));
}

void InTurn::Lend(std::span<const std::uint8_t> chunk) {
  for (auto& [algorithm, hasher] : hashers_) hasher->Update(chunk);
  ++taken_;
}

Digests InTurn::Finish() {
  Digests digests;
  for (auto& [algorithm, hasher] : hashers_) digests[algorithm] = hasher->Finish();
  return digests;
}

}  // namespace corvane::digest
