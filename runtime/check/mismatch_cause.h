#pragma once
// The likely cause of a mismatch, found by computing, never guessed: the
// expected digest is that of the same text with a line end added (echo's
// habit), its line ends converted, trimmed, in UTF-8 or UTF-16LE, in
// capitals or small letters; or, for a file, of another file a checksum
// list beside it names (never the file's own entry), or the file digested
// is itself a checksum list.

#include <optional>
#include <string>

#include "runtime/check/checksum_list.h"
#include "runtime/check/checksum_lookup.h"
#include "runtime/check/expectation.h"
#include "runtime/check/findings.h"
#include "runtime/check/subject.h"

namespace corvane {

// What a cause is sought in, besides the subject: all of it as the caller
// read it, once.
struct CauseContext {
  Source source = Source::Typed;  // what gave the expected digest
  const Beside* beside = nullptr;  // the lists beside a file; none: no other file's digest is sought
  // A file's whole content, when it is small enough to be a checksum list
  // (kChecksumFileLimit); none: the file is not sought as a list itself.
  const std::string* content = nullptr;
};

// The cause, or none found. A digest a list gives for the file is no other
// file's; a value on the clipboard has only the cause found by its value
// (it may be of any file).
std::optional<Cause> CauseOfMismatch(const Subject& subject, const WrittenDigest& expected, const CauseContext& context = {});

}  // namespace corvane
