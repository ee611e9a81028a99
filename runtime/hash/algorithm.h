#pragma once
// The digest algorithms a publisher prints: MD5, and SHA-1, SHA-256,
// SHA-384 (Subresource Integrity's default) and SHA-512; and CRC-32, which
// SFV lists give. MD5 and CRC-32 are the program's own; the others are the
// platform's.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace corvane {

enum class Algorithm { Md5, Sha1, Sha256, Sha384, Sha512, Crc32 };

// The digests, told apart by their length alone. CRC-32 is not among them:
// eight hexadecimal digits are too common a word (a commit, a colour, a
// serial number) to be taken for a checksum where no list says so.
inline constexpr std::array<Algorithm, 5> kAlgorithms = {Algorithm::Md5, Algorithm::Sha1, Algorithm::Sha256,
                                                         Algorithm::Sha384, Algorithm::Sha512};
// Every algorithm the program computes.
inline constexpr std::array<Algorithm, 6> kEveryAlgorithm = {Algorithm::Md5,    Algorithm::Sha1,   Algorithm::Sha256,
                                                             Algorithm::Sha384, Algorithm::Sha512, Algorithm::Crc32};

// "MD5", "SHA-1", "SHA-256", "SHA-384", "SHA-512", "CRC-32": as the user reads them.
std::string_view NameOf(Algorithm algorithm);
// Hexadecimal digits in a digest: 32, 40, 64, 96, 128, 8; and its bytes.
std::size_t HexLengthOf(Algorithm algorithm);
inline std::size_t ByteLengthOf(Algorithm algorithm) { return HexLengthOf(algorithm) / 2; }
// The digest (of kAlgorithms) that has that many hexadecimal digits.
std::optional<Algorithm> AlgorithmOfLength(std::size_t hex_digits);
// The algorithm a tag or label names, in any case, with or without the
// dash: "MD5", "sha1", "SHA-256", "Sha512" (as BSD lines and publishers
// write them), and OpenSSL 3's "SHA2-256"; nullopt for any other word
// (SHA3-256 and SHA-512/256 are other algorithms of the same length).
// CRC-32 is named only where a checksum list is read whole
// (runtime/check/whole_list.h): elsewhere it is one the program does not
// check.
std::optional<Algorithm> AlgorithmNamed(std::string_view tag);
// Stronger algorithms come later: CRC-32 < MD5 < SHA-1 < SHA-256 < SHA-384 < SHA-512.
constexpr int StrengthOf(Algorithm a) { return a == Algorithm::Crc32 ? -1 : static_cast<int>(a); }
constexpr bool Stronger(Algorithm a, Algorithm b) { return StrengthOf(a) > StrengthOf(b); }

}  // namespace corvane
