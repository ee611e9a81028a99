#include "runtime/core/data_operations.h"

#include "runtime/text/cp936.h"
#include "runtime/core/digest_job.h"
#include "runtime/core/messages.h"
#include "runtime/text/path_text.h"

namespace corvane {

namespace {

Value* BytesOf(OpenedFile opened) {
  if (const FileError* error = std::get_if<FileError>(&opened))
    return Value::NewFailure(cp936::FromUtf8(messages::ForFileError(*error)));
  return Value::NewFileBytes(std::move(std::get<std::unique_ptr<FileSource>>(opened)));
}

}  // namespace

Value* TextToBytesOperation(const Value& text) { return Value::NewBytes(text.data()); }

Value* ReadWholeFileOperation(const Value& name, const FileOpener& open) {
  const std::u16string text = cp936::ToUtf16(name.data());
  OpenedFile opened = open(PathOf(text));
  // A name that holds U+FFFD came from a name the system could not decode
  // (bytes that are not UTF-8, a lone surrogate): it names no file, and the
  // user is told so rather than that the file does not exist.
  const FileError* error = std::get_if<FileError>(&opened);
  if (error && *error == FileError::NotFound && text.find(u'\uFFFD') != std::u16string::npos)
    opened = FileError::BadName;
  return BytesOf(std::move(opened));
}

Value* ReadFileOperation(const std::filesystem::path& path, const FileOpener& open) { return BytesOf(open(path)); }

Value* DigestTextOperation(const Value& bytes) {
  DigestJob job(bytes);
  while (!job.Done()) job.Step();
  return job.Finish();
}

}  // namespace corvane
