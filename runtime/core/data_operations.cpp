#include "runtime/core/data_operations.h"

#include <algorithm>
#include <cstring>

#include "runtime/words/messages.h"
#include "runtime/core/value_tags.h"
#include "runtime/digest/engine.h"
#include "runtime/text/cp936.h"
#include "runtime/text/path_text.h"

namespace corvane {

namespace {

Value* Failure(const char* utf8) { return Value::NewFailure(cp936::FromUtf8(utf8)); }

Value* BytesOf(OpenedFile opened, Provenance of) {
  if (const FileError* error = std::get_if<FileError>(&opened)) return Failure(messages::ForFileError(*error));
  auto source = std::make_unique<ByteSource>(std::move(of), std::move(std::get<std::unique_ptr<FileSource>>(opened)));
  return Value::NewBytes({}, std::move(source));
}

// The bytes of a value, lent to the engine for one job: a file's, read from
// the file the value holds open; a text's, from the value itself.
class LentBytes final : public FileSource {
 public:
  LentBytes(const Value& bytes, KeptBytes* keep) : bytes_(bytes), source_(bytes.TagAs<ByteSource>()), keep_(keep) {}
  std::uint64_t size() const override { return file() ? file()->size() : bytes_.data().size(); }
  std::int64_t Read(std::uint64_t offset, std::span<std::uint8_t> buffer) override {
    if (FileSource* source = file()) {
      const std::int64_t n = source->Read(offset, buffer);
      if (keep_ && n > 0) Keep(offset, buffer.first(static_cast<std::size_t>(n)));
      return n;
    }
    const std::string& data = bytes_.data();
    if (offset >= data.size()) return 0;
    const std::size_t n = std::min<std::size_t>(buffer.size(), data.size() - offset);
    std::memcpy(buffer.data(), data.data() + offset, n);
    return static_cast<std::int64_t>(n);
  }
  bool Unchanged() const override { return !file() || file()->Unchanged(); }
  // A file is digested from a mapping where the system gives one, unless
  // its bytes are to be kept and could be: those are read.
  std::unique_ptr<FileWindow> Map(std::uint64_t offset, std::size_t length) override {
    FileSource* source = file();
    if (!source) return nullptr;
    if (keep_ && keep_->whole) {
      if (offset + length <= keep_->limit) return nullptr;
      keep_->whole = false;  // it holds more than is kept, as a read would find
      keep_->bytes = {};
    }
    return source->Map(offset, length);
  }

 private:
  FileSource* file() const { return source_ ? source_->file.get() : nullptr; }
  void Keep(std::uint64_t offset, std::span<const std::uint8_t> read) {
    if (!keep_->whole) return;
    if (offset != keep_->bytes.size() || keep_->bytes.size() + read.size() > keep_->limit) {
      keep_->whole = false;
      keep_->bytes = {};
      return;
    }
    keep_->bytes.append(reinterpret_cast<const char*>(read.data()), read.size());
  }

  const Value& bytes_;
  const ByteSource* source_;
  KeptBytes* keep_;
};

}  // namespace

Value* TextToBytesOperation(const Value& text) {
  const ReadText* read = text.TagAs<ReadText>();
  Provenance of{Subject{false, text.data(), text.data().size()}, read ? std::optional(read->origin) : std::nullopt};
  return Value::NewBytes(text.data(), std::make_unique<ByteSource>(std::move(of), nullptr));
}

Value* ReadWholeFileOperation(const Value& name, const FileOpener& open) {
  const ReadText* read = name.TagAs<ReadText>();
  const std::optional<Origin> origin = read ? std::optional(read->origin) : std::nullopt;
  // A name read from a dialog that the system gave exactly (a drop, the
  // command line) opens that very file; any other names the file its text
  // names.
  if (origin && origin->path) {
    return BytesOf(open(*origin->path), {Subject{true, name.data(), 0, *origin->path}, origin});
  }
  const std::u16string text = cp936::ToUtf16(name.data());
  const std::filesystem::path path = PathOf(text);
  OpenedFile opened = open(path);
  // A name that holds U+FFFD came from a name the system could not decode
  // (bytes that are not UTF-8, a lone surrogate): it names no file, and the
  // user is told so rather than that the file does not exist.
  const FileError* error = std::get_if<FileError>(&opened);
  if (error && *error == FileError::NotFound && text.find(u'\uFFFD') != std::u16string::npos)
    opened = FileError::BadName;
  return BytesOf(std::move(opened), {Subject{true, name.data(), 0, path}, origin});
}

Value* ReadFileOperation(const std::filesystem::path& path, const FileOpener& open) {
  return BytesOf(open(path), {Subject{true, cp936::FromUtf16(PathText(path)), 0, path}, std::nullopt});
}

digest::Job JobFor(const Value& bytes, std::span<const Algorithm> algorithms, KeptBytes* keep) {
  return digest::Job::Opened(std::make_unique<LentBytes>(bytes, keep), algorithms);
}

Value* DigestValue(const Value& bytes, digest::Result result) {
  if (result.cancelled) return Failure(messages::kCancelled);
  if (result.error) return Failure(messages::ForFileError(*result.error));
  const std::string md5 = result.digests[Algorithm::Md5];
  const ByteSource* source = bytes.TagAs<ByteSource>();
  if (!source) return Value::NewText(md5);
  Provenance of = source->of;
  of.subject.bytes = result.bytes;
  return Value::NewText(md5, std::make_unique<DigestMade>(std::move(of), std::move(result.digests)));
}

Value* DigestTextOperation(const Value& bytes) {
  constexpr Algorithm kMd5[] = {Algorithm::Md5};
  return DigestValue(bytes, digest::DigestNow(JobFor(bytes, kMd5)));
}

}  // namespace corvane
