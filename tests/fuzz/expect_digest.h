#pragma once
// What every digest the fuzzed parsers find must be: as many lowercase
// hexadecimal digits as its algorithm gives. Anything else aborts the run.

#include <cstdlib>

#include "runtime/check/checksum_list.h"

inline void ExpectDigest(const corvane::WrittenDigest& digest) {
  if (digest.hex.size() != corvane::HexLengthOf(digest.algorithm)) std::abort();
  for (char c : digest.hex)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) std::abort();
}
