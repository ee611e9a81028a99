// Feeds the reader of pasted values arbitrary text: a value, a line of a
// list, a tool's whole output. Every value it finds must be a digest of its
// algorithm's length in lowercase hexadecimal or say why it is none; it
// says why the text gives no digest exactly when none of its values is
// one; the text it reads holds none of the spaces and invisible
// characters web pages put around a value; and it never crashes or hangs.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/check/pasted_text.h"
#include "runtime/check/written_value.h"
#include "runtime/text/unicode.h"
#include "tests/fuzz/expect_digest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Pasted text is UTF-8 by the time it is read: what the clipboard gave, converted.
  const std::string text = corvane::unicode::Utf16ToUtf8(corvane::unicode::Utf8ToUtf16(bytes));
  const corvane::WrittenValue value = corvane::ReadWrittenValue(text);
  bool any = false;
  for (const auto& found : value.found) {
    ExpectFound(found);
    any = any || found.digest.has_value();
  }
  if (any == value.problem.has_value()) std::abort();
  const std::string plain = corvane::PlainPastedText(text);
  if (!corvane::unicode::IsUtf8(plain)) std::abort();
  for (const std::string_view hidden : {"\u00A0", "\u200B", "\uFEFF", "\u3000", "\u2028", "\r"})
    if (plain.find(hidden) != std::string::npos) std::abort();
  return 0;
}
