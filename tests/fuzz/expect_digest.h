#pragma once
// What every digest the fuzzed parsers find must be: as many lowercase
// hexadecimal digits as its algorithm gives; and every value found either
// such a digest or a reason why it is none, never both. Anything else
// aborts the run.

#include <cstdlib>

#include "runtime/check/checksum_list.h"
#include "runtime/check/digest_scan.h"

inline void ExpectDigest(const corvane::WrittenDigest& digest) {
  if (digest.hex.size() != corvane::HexLengthOf(digest.algorithm)) std::abort();
  for (char c : digest.hex)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) std::abort();
}

inline void ExpectFound(const corvane::Found& found) {
  if (found.digest.has_value() == found.problem.has_value()) std::abort();
  if (found.digest) ExpectDigest(*found.digest);
  if (found.name && found.name->empty()) std::abort();
}
