// Feeds the checksum-list parser arbitrary bytes, as a list of each kind
// and as a line. Whatever it finds must be a digest of its algorithm's
// length in lowercase hexadecimal; it must never crash, hang or read out of
// bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "runtime/check/checksum_list.h"
#include "tests/fuzz/expect_digest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  using corvane::Algorithm;
  const std::optional<Algorithm> kinds[] = {std::nullopt, Algorithm::Md5, Algorithm::Sha1, Algorithm::Sha256,
                                            Algorithm::Sha512};
  for (const bool fold_case : {false, true}) {
    const corvane::NameMatcher matcher{"/data", "/data/file.iso", fold_case};
    for (const auto& kind : kinds) {
      for (const bool alone : {false, true}) {
        const corvane::Listing listing = corvane::ListingFor(bytes, matcher, kind, alone);
        if (listing.conflict && !listing.digests.empty()) std::abort();
        for (const auto& digest : listing.digests) ExpectDigest(digest);
      }
    }
  }
  for (const std::string& line : corvane::ChecksumFileLines(bytes)) {
    if (line.find('\n') != std::string::npos) std::abort();
    for (const auto& kind : kinds)
      if (const auto entry = corvane::ParseChecksumLine(line, kind)) ExpectDigest(entry->digest);
  }
  return 0;
}
