#include "runtime/hash/hasher.h"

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

}  // namespace

std::unique_ptr<Hasher> NewHasher(Algorithm algorithm) {
  if (algorithm == Algorithm::Md5) return std::make_unique<Md5Hasher>();
  return NewPlatformHasher(algorithm);
}

std::string HexDigest(Algorithm algorithm, std::string_view bytes) {
  const std::unique_ptr<Hasher> hasher = NewHasher(algorithm);
  hasher->Update(bytes);
  return hasher->Finish();
}

}  // namespace corvane
