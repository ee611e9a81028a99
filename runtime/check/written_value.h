#pragma once
// An expected digest as people paste it: hexadecimal digits in either case,
// with white space (of any kind, and invisible characters) around them; in
// groups separated by spaces, colons or dashes; after a label ("MD5:",
// "SHA256:", "md5 =", "MD5值："); in base64 (Subresource Integrity's
// "sha384-…"); a line (or lines) of a checksum list; or the whole output of
// a tool (certutil, PowerShell, OpenSSL, 7-Zip, gpg, shasum ...), as the
// digest scan reads it (runtime/check/digest_scan.h). Anything else is no
// digest Corvane knows, and the reading says why.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/check/digest_scan.h"

namespace corvane {

struct WrittenValue {
  // What it gives: values, each naming a file or none, or saying why it is
  // none to check. At least one value when there is no `problem`.
  std::vector<Found> found;
  std::optional<ValueProblem> problem;  // why it gives no digest; none when it gives one
};

WrittenValue ReadWrittenValue(std::string_view utf8);

}  // namespace corvane
