#include "runtime/core/digest_job.h"

#include <algorithm>

#include "runtime/files/chunk_reader.h"
#include "runtime/text/cp936.h"
#include "runtime/core/messages.h"

namespace corvane {

namespace {

// Text in memory is digested in pieces of this size, so that even a huge
// paste shows progress and can be stopped.
constexpr std::size_t kMemoryChunk = 4 << 20;

}  // namespace

DigestJob::DigestJob(const Value& bytes, const std::vector<Algorithm>& also) : bytes_(bytes) {
  if (FileSource* file = bytes.file()) {
    total_ = file->size();
    reader_ = std::make_unique<ChunkReader>(*file);
  } else {
    total_ = bytes.data().size();
  }
  // Beside the MD5 on a thread of their own where that pays: where the file
  // is read ahead too.
  side_ = std::make_unique<SideDigests>(also, total_ >= kReadAheadFrom);
}

DigestJob::~DigestJob() = default;

void DigestJob::Step() {
  if (done_) return;
  if (reader_) {
    StepFile();
    return;
  }
  const std::size_t take = std::min<std::size_t>(kMemoryChunk, total_ - done_bytes_);
  Digest(std::span(reinterpret_cast<const std::uint8_t*>(bytes_.data().data()) + done_bytes_, take));
  done_bytes_ += take;
  done_ = done_bytes_ == total_;
}

// A file is read to its end, whatever its size said. Its digest is honest
// only if the system still says of it at the end what it said at the open:
// a file rewritten, grown or cut short meanwhile has none.
void DigestJob::StepFile() {
  const ChunkReader::Chunk chunk = reader_->Next();
  if (chunk.failed) {
    failure_ = FileError::ReadError, done_ = true;
  } else if (chunk.data.empty()) {
    if (!bytes_.file()->Unchanged()) failure_ = FileError::ChangedWhileRead;
    done_ = true;
  } else {
    Digest(chunk.data);
    done_bytes_ += chunk.data.size();
  }
}

// The MD5 here, the others beside it, both done before the chunk is let go.
void DigestJob::Digest(std::span<const std::uint8_t> chunk) {
  side_->Begin(chunk);
  md5_.Update(chunk);
  side_->Wait();
}

Value* DigestJob::Finish() {
  if (failure_) return Value::NewFailure(cp936::FromUtf8(messages::ForFileError(*failure_)));
  digests_ = side_->Finish();
  digests_[Algorithm::Md5] = ToHex(md5_.Final());
  return Value::NewText(digests_[Algorithm::Md5]);
}

}  // namespace corvane
