#pragma once
// An expected digest as people paste it: hexadecimal digits in either case,
// with white space around them; in groups separated by spaces, colons or
// dashes; after a label ("MD5:", "SHA256:", "md5 =", "MD5值："); or a whole
// line of a checksum list ("HASH  NAME", "SHA256 (NAME) = HASH"). Anything
// else is no digest Corvane knows, and the reading says why.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/check/checksum_list.h"

namespace corvane {

struct WrittenValue {
  std::optional<WrittenDigest> digest;  // a bare value
  std::vector<ChecksumLine> lines;      // a line (or lines) of a list, each naming a file
  std::string problem;                  // UTF-8: why it is no digest; empty when it is one
};

WrittenValue ReadWrittenValue(std::string_view utf8);

}  // namespace corvane
