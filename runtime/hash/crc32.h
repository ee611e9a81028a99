#pragma once
// CRC-32 as zlib, PKZIP, PNG and SFV files compute it: the reflected
// polynomial 0xEDB88320, starting from all ones and inverted at the end.
// A checksum against accidents, not a digest against tampering: it serves
// lists that give nothing else (SFV).

#include <cstdint>
#include <span>

namespace corvane {

class Crc32 {
 public:
  void Update(std::span<const std::uint8_t> data) { state_ = Crc32Step(state_, data); }
  // The CRC of everything given so far; Update may go on after it.
  std::uint32_t value() const { return ~state_; }

  // The register after `data`, from `state` (all ones at the start, not yet
  // inverted): eight bytes a step through eight tables.
  static std::uint32_t Crc32Step(std::uint32_t state, std::span<const std::uint8_t> data);

 private:
  std::uint32_t state_ = 0xFFFFFFFFu;
};

}  // namespace corvane
