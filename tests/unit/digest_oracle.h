#pragma once
// What the engine's tests check its digests against: OpenSSL's digests of
// the same bytes, an implementation of its own; and bytes that repeat
// nowhere, so that a chunk read over another still being digested changes
// the digest. (The scripted files' pattern repeats with every chunk.)

#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/digest/job.h"

namespace corvane::digest {

inline std::string OracleHex(Algorithm algorithm, std::string_view bytes) {
  const EVP_MD* md = algorithm == Algorithm::Md5      ? EVP_md5()
                     : algorithm == Algorithm::Sha1   ? EVP_sha1()
                     : algorithm == Algorithm::Sha256 ? EVP_sha256()
                                                      : EVP_sha512();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &size, md, nullptr);
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) hex += {kHex[digest[i] >> 4], kHex[digest[i] & 15]};
  return hex;
}

inline Digests OpenSslDigests(std::string_view bytes, const std::vector<Algorithm>& algorithms) {
  Digests digests;
  for (Algorithm algorithm : algorithms) digests[algorithm] = OracleHex(algorithm, bytes);
  return digests;
}

inline std::string RandomBytes(std::uint64_t size) {
  std::mt19937_64 random(size);
  std::string bytes(size, '\0');
  for (std::uint64_t i = 0; i < size; i += 8) {
    const std::uint64_t word = random();
    std::memcpy(bytes.data() + i, &word, std::min<std::uint64_t>(8, size - i));
  }
  return bytes;
}

}  // namespace corvane::digest
