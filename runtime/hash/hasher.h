#pragma once
// A digest taken piece by piece, in any of the algorithms: MD5 by the
// program's own core, the SHA family by the platform's implementation
// (libcrypto on Linux, CNG on Windows).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "runtime/hash/algorithm.h"

namespace corvane {

class Hasher {
 public:
  virtual ~Hasher() = default;
  virtual void Update(std::span<const std::uint8_t> data) = 0;
  // The digest in lowercase hexadecimal; the hasher is then spent.
  virtual std::string Finish() = 0;

  void Update(std::string_view data) {
    Update(std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
  }
};

std::unique_ptr<Hasher> NewHasher(Algorithm algorithm);

// The digest of `bytes` at once.
std::string HexDigest(Algorithm algorithm, std::string_view bytes);

// The platform's own hasher for a SHA algorithm.
std::unique_ptr<Hasher> NewPlatformHasher(Algorithm algorithm);

}  // namespace corvane
