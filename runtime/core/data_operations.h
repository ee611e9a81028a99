#pragma once
// The runtime's data operations, which the core runs for the handlers'
// commands: a text to its bytes, a whole file as a byte string read when it
// is digested, and the digest of a byte string through the digest engine.
// Each value made carries what it is of (runtime/core/value_tags.h).

#include <filesystem>
#include <cstdint>
#include <span>
#include <string>

#include "runtime/digest/job.h"
#include "runtime/files/file_source.h"
#include "runtime/runtime.h"

namespace corvane {

Value* TextToBytesOperation(const Value& text);
// The file a program text names (or, for a name read from a dialog that
// the system gave exactly, that very file), as a byte string read when it
// is digested, or the failure that says why it cannot be read.
Value* ReadWholeFileOperation(const Value& name, const FileOpener& open = OpenFileSource);
// The same for a file known by the system's own path.
Value* ReadFileOperation(const std::filesystem::path& path, const FileOpener& open = OpenFileSource);
// The MD5 digest, all at once, on the calling thread.
Value* DigestTextOperation(const Value& bytes);

// The bytes a job read from a file, kept while they are few (at most
// `limit`): what a check reads of a file that may itself be a checksum list,
// from the digest's own read.
struct KeptBytes {
  std::uint64_t limit = 0;
  std::string bytes;
  bool whole = true;  // false once the file held more
};

// The engine's job for a byte string: its bytes read in place (the value
// must outlive the job), in every algorithm of `algorithms`; a file's kept
// in `keep`, if given, until the job ends.
digest::Job JobFor(const Value& bytes, std::span<const Algorithm> algorithms, KeptBytes* keep = nullptr);
// What a finished job shows: the MD5 as 32 lowercase hexadecimal digits,
// carrying what it is of and every digest taken (a DigestMade tag); or the
// failure that says why there is none.
Value* DigestValue(const Value& bytes, digest::Result result);

}  // namespace corvane
