#include "runtime/hash/algorithm.h"

#include <string>

namespace corvane {

std::string_view NameOf(Algorithm algorithm) {
  switch (algorithm) {
    case Algorithm::Md5: return "MD5";
    case Algorithm::Sha1: return "SHA-1";
    case Algorithm::Sha256: return "SHA-256";
    case Algorithm::Sha384: return "SHA-384";
    case Algorithm::Sha512: return "SHA-512";
    case Algorithm::Crc32: return "CRC-32";
  }
  return "";
}

std::size_t HexLengthOf(Algorithm algorithm) {
  switch (algorithm) {
    case Algorithm::Md5: return 32;
    case Algorithm::Sha1: return 40;
    case Algorithm::Sha256: return 64;
    case Algorithm::Sha384: return 96;
    case Algorithm::Sha512: return 128;
    case Algorithm::Crc32: return 8;
  }
  return 0;
}

std::optional<Algorithm> AlgorithmOfLength(std::size_t hex_digits) {
  for (Algorithm algorithm : kAlgorithms)
    if (HexLengthOf(algorithm) == hex_digits) return algorithm;
  return std::nullopt;
}

std::optional<Algorithm> AlgorithmNamed(std::string_view tag) {
  std::string plain;
  for (char c : tag) {
    if (c == '-') continue;
    plain += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  // OpenSSL 3 names the SHA-2 family by its generation: "SHA2-256".
  if (plain.size() == 7 && plain.starts_with("SHA2") && plain != "SHA2") plain = "SHA" + plain.substr(4);
  if (plain == "MD5") return Algorithm::Md5;
  if (plain == "SHA1") return Algorithm::Sha1;
  if (plain == "SHA256") return Algorithm::Sha256;
  if (plain == "SHA384") return Algorithm::Sha384;
  if (plain == "SHA512") return Algorithm::Sha512;
  return std::nullopt;
}

}  // namespace corvane
