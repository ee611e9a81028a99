// Feeds the reader of pasted values arbitrary text. It must say either a
// digest of its algorithm's length in lowercase hexadecimal, lines of a
// list, or why it is none, never two of these; and never crash or hang.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/check/written_value.h"
#include "tests/fuzz/expect_digest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const corvane::WrittenValue value = corvane::ReadWrittenValue(text);
  const int said = (value.digest ? 1 : 0) + (value.lines.empty() ? 0 : 1) + (value.problem.empty() ? 0 : 1);
  if (said != 1) std::abort();
  if (value.digest) ExpectDigest(*value.digest);
  for (const auto& line : value.lines) ExpectDigest(line.digest);
  return 0;
}
