// CRC-32, the program's own, against zlib's crc32 (the independent oracle,
// linked by this test alone): every length and alignment the eight-byte
// steps meet, pieces fed in any split, and the digits SFV lists write.

#include "runtime/hash/crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "runtime/hash/hasher.h"

namespace corvane {
namespace {

std::uint32_t Oracle(std::span<const std::uint8_t> data) {
  return static_cast<std::uint32_t>(::crc32(::crc32(0, nullptr, 0), data.data(), static_cast<uInt>(data.size())));
}

std::uint32_t Ours(std::span<const std::uint8_t> data) {
  Crc32 crc;
  crc.Update(data);
  return crc.value();
}

std::vector<std::uint8_t> RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(size);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
  return bytes;
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(Crc32, KnownValues) {
  const struct {
    std::string_view input;
    std::uint32_t crc;
  } cases[] = {
      {"", 0x00000000u},
      {"a", 0xE8B7BE43u},
      {"123456789", 0xCBF43926u},  // the check value every description of CRC-32 gives
      {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Ours(Bytes(c.input)), c.crc) << c.input;
    EXPECT_EQ(Oracle(Bytes(c.input)), c.crc) << "the oracle disagrees on " << c.input;
  }
}

// Every single byte, then every length up to a few steps at every alignment
// of the buffer: the eight-byte loop, its tail and an unaligned start.
TEST(Crc32, EqualsZlibAtEveryLengthAndAlignment) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::uint8_t one[] = {static_cast<std::uint8_t>(byte)};
    ASSERT_EQ(Ours(one), Oracle(one)) << "byte " << byte;
  }
  const std::vector<std::uint8_t> bytes = RandomBytes(80, 1);
  for (std::size_t offset = 0; offset < 8; ++offset)
    for (std::size_t length = 0; offset + length <= 72; ++length) {
      const std::span<const std::uint8_t> part(bytes.data() + offset, length);
      ASSERT_EQ(Ours(part), Oracle(part)) << "offset " << offset << ", length " << length;
    }
}

TEST(Crc32, LargeInputsEqualZlib) {
  for (const std::size_t size : {std::size_t{1} << 20, (std::size_t{1} << 20) + 7, std::size_t{3} * 1000 * 1000 + 1}) {
    const std::vector<std::uint8_t> bytes = RandomBytes(size, static_cast<unsigned>(size));
    EXPECT_EQ(Ours(bytes), Oracle(bytes)) << size << " bytes";
  }
  const std::vector<std::uint8_t> zeros(1 << 20, 0), ones(1 << 20, 0xFF);
  EXPECT_EQ(Ours(zeros), Oracle(zeros));
  EXPECT_EQ(Ours(ones), Oracle(ones));
}

// A file is fed a chunk at a time: any split gives the CRC of the whole.
TEST(Crc32, PiecesGiveTheWhole) {
  const std::vector<std::uint8_t> bytes = RandomBytes(100003, 7);
  const std::uint32_t whole = Oracle(bytes);
  for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{8}, std::size_t{13}, std::size_t{4096},
                                  std::size_t{65537}}) {
    Crc32 crc;
    for (std::size_t at = 0; at < bytes.size(); at += piece)
      crc.Update(std::span(bytes).subspan(at, std::min(piece, bytes.size() - at)));
    EXPECT_EQ(crc.value(), whole) << "pieces of " << piece;
  }
}

// As SFV writes it: eight digits, most significant first, leading zeros kept.
TEST(Crc32, HasherWritesEightDigitsMostSignificantFirst) {
  EXPECT_EQ(HexDigest(Algorithm::Crc32, "123456789"), "cbf43926");
  EXPECT_EQ(HexDigest(Algorithm::Crc32, ""), "00000000");
  // Find inputs whose CRC has a leading zero digit, and compare with the oracle's.
  int checked = 0;
  for (unsigned i = 0; checked < 3 && i < 100000; ++i) {
    const std::string input = std::to_string(i);
    const std::uint32_t crc = Oracle(Bytes(input));
    if (crc >= 0x10000000u) continue;
    char expected[9];
    std::snprintf(expected, sizeof expected, "%08x", crc);
    EXPECT_EQ(HexDigest(Algorithm::Crc32, input), expected) << input;
    ++checked;
  }
  EXPECT_EQ(checked, 3);
  EXPECT_EQ(HexLengthOf(Algorithm::Crc32), 8u);
  EXPECT_EQ(NameOf(Algorithm::Crc32), "CRC-32");
}

// Eight digits alone are no digest: a typed or pasted word of eight digits
// (a commit, a colour) is never taken for a CRC-32 by its length.
TEST(Crc32, IsNeverGuessedByLength) {
  EXPECT_EQ(AlgorithmOfLength(8), std::nullopt);
  EXPECT_EQ(AlgorithmNamed("CRC32"), std::nullopt);
  EXPECT_FALSE(Stronger(Algorithm::Crc32, Algorithm::Md5));
  EXPECT_TRUE(Stronger(Algorithm::Md5, Algorithm::Crc32));
}

}  // namespace
}  // namespace corvane
