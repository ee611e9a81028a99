#include "runtime/hash/hasher.h"

#include "runtime/hash/crc32.h"
#include "runtime/md5/md5.h"

namespace corvane {

namespace {

class Md5Hasher final : public Hasher {
 public:
  using Hasher::Update;
  void Update(std::span<const std::uint8_t> data) override { md5_.Update(data); }
  std::string Finish() override { return ToHex(md5_.Final()); }

 private:
  Md5 md5_;
};

// Written as SFV lists write it: the value's eight digits, most significant first.
class Crc32Hasher final : public Hasher {
 public:
  using Hasher::Update;
  void Update(std::span<const std::uint8_t> data) override { crc_.Update(data); }
  std::string Finish() override {
    const std::uint32_t value = crc_.value();
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                                   static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    return LowerHex(bytes);
  }

 private:
  Crc32 crc_;
};

}  // namespace

std::unique_ptr<Hasher> NewHasher(Algorithm algorithm) {
  if (algorithm == Algorithm::Md5) return std::make_unique<Md5Hasher>();
  if (algorithm == Algorithm::Crc32) return std::make_unique<Crc32Hasher>();
  return NewPlatformHasher(algorithm);
}

std::string HexDigest(Algorithm algorithm, std::string_view bytes) {
  const std::unique_ptr<Hasher> hasher = NewHasher(algorithm);
  hasher->Update(bytes);
  return hasher->Finish();
}

}  // namespace corvane
