#pragma once
// The runtime's data operations, which the core runs for the handlers'
// commands: a text to its bytes, a whole file as a byte string read when it
// is digested, and the MD5 digest of a byte string.

#include <filesystem>
#include <functional>
#include <optional>
#include <span>

#include "runtime/files/file_source.h"
#include "runtime/runtime.h"

namespace corvane {

// Opens a file by its path; tests put scripted sources here.
using FileOpener = std::function<OpenedFile(const std::filesystem::path& path)>;

Value* TextToBytesOperation(const Value& text);
// The file a program text names, as a byte string read when it is
// digested, or the failure that says why it cannot be read.
Value* ReadWholeFileOperation(const Value& name, const FileOpener& open = OpenFileSource);
// The same for a file known by the system's own path.
Value* ReadFileOperation(const std::filesystem::path& path, const FileOpener& open = OpenFileSource);
// All at once; the runtime core steps a DigestJob itself to keep its
// window alive meanwhile.
Value* DigestTextOperation(const Value& bytes);

}  // namespace corvane
