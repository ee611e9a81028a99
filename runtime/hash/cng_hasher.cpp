// The SHA family by Windows' CNG (BCrypt): the system's own, so the program
// stays one executable with nothing beside it.

#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "runtime/hash/hasher.h"
#include "runtime/md5/md5.h"

namespace corvane {

namespace {

const wchar_t* AlgorithmId(Algorithm algorithm) {
  switch (algorithm) {
    case Algorithm::Sha1: return BCRYPT_SHA1_ALGORITHM;
    case Algorithm::Sha256: return BCRYPT_SHA256_ALGORITHM;
    case Algorithm::Sha384: return BCRYPT_SHA384_ALGORITHM;
    case Algorithm::Sha512: return BCRYPT_SHA512_ALGORITHM;
    case Algorithm::Md5:
    case Algorithm::Crc32: break;
  }
  return nullptr;
}

bool Succeeded(NTSTATUS status) { return status >= 0; }

class CngHasher final : public Hasher {
 public:
  explicit CngHasher(Algorithm algorithm) {
    const wchar_t* id = AlgorithmId(algorithm);
    DWORD size = 0, got = 0;
    if (!id || !Succeeded(BCryptOpenAlgorithmProvider(&provider_, id, nullptr, 0)) ||
        !Succeeded(BCryptGetProperty(provider_, BCRYPT_HASH_LENGTH, reinterpret_cast<PUCHAR>(&size), sizeof size,
                                     &got, 0)) ||
        !Succeeded(BCryptCreateHash(provider_, &hash_, nullptr, 0, nullptr, 0, 0))) {
      Close();
      throw std::runtime_error("CNG has no such digest");
    }
    digest_.resize(size);
  }
  ~CngHasher() override { Close(); }
  CngHasher(const CngHasher&) = delete;
  CngHasher& operator=(const CngHasher&) = delete;

  using Hasher::Update;
  void Update(std::span<const std::uint8_t> data) override {
    // BCryptHashData takes at most 4 GiB at a time.
    while (!data.empty()) {
      const ULONG take = static_cast<ULONG>(std::min<std::size_t>(data.size(), 1u << 30));
      BCryptHashData(hash_, const_cast<PUCHAR>(data.data()), take, 0);
      data = data.subspan(take);
    }
  }
  std::string Finish() override {
    BCryptFinishHash(hash_, digest_.data(), static_cast<ULONG>(digest_.size()), 0);
    return LowerHex(digest_);
  }

 private:
  void Close() {
    if (hash_) BCryptDestroyHash(hash_);
    if (provider_) BCryptCloseAlgorithmProvider(provider_, 0);
    hash_ = nullptr, provider_ = nullptr;
  }

  BCRYPT_ALG_HANDLE provider_ = nullptr;
  BCRYPT_HASH_HANDLE hash_ = nullptr;
  std::vector<unsigned char> digest_;
};

}  // namespace

std::unique_ptr<Hasher> NewPlatformHasher(Algorithm algorithm) { return std::make_unique<CngHasher>(algorithm); }

}  // namespace corvane
