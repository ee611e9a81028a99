// Feeds the whole-list reader arbitrary bytes as lists of every kind of
// name (a folder's, one algorithm's, a file's own, SFV), and every name it
// gives, and the bytes themselves, to the resolver of listed paths under
// both systems' rules. Every entry must have its line, a digest of its
// algorithm's length or a fault, never both; a stopped reading must stop;
// a resolved path must stay what it says (refused: nowhere; inside: below
// the folder, with no "." or ".." left). It must never crash, hang or read
// out of bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/check/listed_path.h"
#include "runtime/check/whole_list.h"
#include "runtime/text/path_text.h"
#include "tests/fuzz/expect_digest.h"

namespace {

using corvane::ListedPath;
using corvane::PathRules;

bool HasDotPart(std::string_view path, char separator) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != separator) continue;
    const std::string_view part = path.substr(start, i - start);
    if (part == "." || part == "..") return true;
    start = i + 1;
  }
  return false;
}

void ExpectResolved(std::string_view folder, std::string_view listed, PathRules rules, bool backslash) {
  const ListedPath resolved = corvane::ResolveListed(folder, listed, rules, backslash);
  if (resolved.refused) {
    if (!resolved.path.empty() || !resolved.key.empty()) std::abort();
    // POSIX refuses only what names no file at all.
    const bool nameless = *resolved.refused == corvane::Refusal::Empty || *resolved.refused == corvane::Refusal::BadName;
    if (rules == PathRules::Posix && !nameless) std::abort();
    return;
  }
  if (resolved.path.empty() || resolved.key.empty()) std::abort();
  const char separator = rules == PathRules::Windows ? '\\' : '/';
  if (HasDotPart(resolved.path, separator)) std::abort();
  if (!resolved.outside) {
    const std::string path = rules == PathRules::Windows ? corvane::LowerAscii(resolved.path) : resolved.path;
    const std::string inside = rules == PathRules::Windows ? corvane::LowerAscii(folder) : std::string(folder);
    if (!path.starts_with(inside)) std::abort();
    if (!resolved.relative.empty() && HasDotPart(resolved.relative, '/')) std::abort();
  } else if (!resolved.relative.empty()) {
    std::abort();
  }
}

void ExpectResolvedEverywhere(std::string_view listed) {
  for (const bool backslash : {true, false}) {
    ExpectResolved("/data/lists", listed, PathRules::Posix, backslash);
    ExpectResolved("C:\\data\\lists", listed, PathRules::Windows, backslash);
    ExpectResolved("\\\\server\\share\\lists", listed, PathRules::Windows, backslash);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::size_t lines = 1;
  for (const char c : bytes) lines += c == '\n';
  for (const std::string_view list_name : {"CHECKSUMS", "SHA256SUMS", "MD5SUMS", "b2sums.txt", "a.iso.sha256",
                                           "a.iso.md5", "files.sfv"}) {
    for (const corvane::ListEntry& entry : corvane::ReadWholeList(bytes, list_name)) {
      if (entry.line == 0 || entry.line > lines + 1) std::abort();  // UTF-16's lines are fewer, never more
      if (entry.digest.has_value() == entry.fault.has_value()) std::abort();
      if (entry.digest) {
        ExpectDigest(*entry.digest);
        if (entry.name.empty()) std::abort();
      }
      if (entry.fault == corvane::LineFault::NoFormat && entry.name.size() > corvane::kShownLine) std::abort();
      ExpectResolvedEverywhere(entry.name);
    }
  }
  // A reading told to stop stops.
  std::size_t given = 0;
  corvane::ReadWholeList(bytes, "CHECKSUMS", [&](corvane::ListEntry&&) { return ++given < 2; });
  if (given > 2) std::abort();
  ExpectResolvedEverywhere(bytes.substr(0, 512));
  return 0;
}
