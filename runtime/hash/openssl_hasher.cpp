// The SHA family by OpenSSL's libcrypto (EVP), as Linux has it.

#include <openssl/evp.h>

#include <stdexcept>

#include "runtime/hash/hasher.h"
#include "runtime/md5/md5.h"

namespace corvane {

namespace {

const EVP_MD* DigestOf(Algorithm algorithm) {
  switch (algorithm) {
    case Algorithm::Sha1: return EVP_sha1();
    case Algorithm::Sha256: return EVP_sha256();
    case Algorithm::Sha384: return EVP_sha384();
    case Algorithm::Sha512: return EVP_sha512();
    case Algorithm::Md5:
    case Algorithm::Crc32: break;
  }
  return nullptr;
}

class EvpHasher final : public Hasher {
 public:
  explicit EvpHasher(const EVP_MD* md) : context_(EVP_MD_CTX_new()) {
    if (!context_ || !md || EVP_DigestInit_ex(context_, md, nullptr) != 1) {
      EVP_MD_CTX_free(context_);
      throw std::runtime_error("libcrypto has no such digest");
    }
  }
  ~EvpHasher() override { EVP_MD_CTX_free(context_); }
  EvpHasher(const EvpHasher&) = delete;
  EvpHasher& operator=(const EvpHasher&) = delete;

  using Hasher::Update;
  void Update(std::span<const std::uint8_t> data) override { EVP_DigestUpdate(context_, data.data(), data.size()); }
  std::string Finish() override {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_DigestFinal_ex(context_, digest, &size);
    return LowerHex(std::span<const std::uint8_t>(digest, size));
  }

 private:
  EVP_MD_CTX* context_;
};

}  // namespace

std::unique_ptr<Hasher> NewPlatformHasher(Algorithm algorithm) {
  return std::make_unique<EvpHasher>(DigestOf(algorithm));
}

}  // namespace corvane
