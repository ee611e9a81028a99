#pragma once
// The likely cause of a mismatch, found by computing, never guessed: the
// expected digest is that of the same text with a line end added (echo's
// habit), its line ends converted, trimmed, in UTF-8 or UTF-16LE, in
// capitals or small letters; or, for a file, of another file a checksum
// list beside it names, or the file digested is itself a checksum list.

#include <string>

#include "runtime/check/checksum_list.h"
#include "runtime/check/subject.h"

namespace corvane {

// A sentence (UTF-8) that says the cause, or "" when none was found.
std::string CauseOfMismatch(const Subject& subject, const WrittenDigest& expected);

}  // namespace corvane
