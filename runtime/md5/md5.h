#pragma once
// MD5 (RFC 1321), streaming: feed any split of the input, then take the digest.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/md5/md5_block.h"

namespace corvane {

using Md5Digest = std::array<std::uint8_t, 16>;

class Md5 {
 public:
  // The program's core (kMd5Blocks).
  Md5() = default;
  // A core a test or the benchmark names.
  explicit Md5(const Md5Core& core) : blocks_(core.blocks) {}
  void Update(std::span<const std::uint8_t> data);
  void Update(std::string_view data);
  // Pads the message and returns its digest; the object is then spent.
  Md5Digest Final();

 private:
  void Blocks(const std::uint8_t* data, std::size_t count);

  Md5BlockFunction blocks_ = kMd5Blocks;
  std::array<std::uint32_t, 4> state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  std::array<std::uint8_t, 64> pending_{};
  std::size_t pending_size_ = 0;
  std::uint64_t length_ = 0;  // bytes fed so far; the message length is kept mod 2^64 bits
};

// Lowercase hexadecimal, as md5sum (and the other sum tools) print digests.
std::string LowerHex(std::span<const std::uint8_t> bytes);
inline std::string ToHex(const Md5Digest& digest) { return LowerHex(digest); }

}  // namespace corvane
