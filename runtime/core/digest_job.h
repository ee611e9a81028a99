#pragma once
// A digest taken a chunk at a time, so that a long one can show how far it
// has come and can be stopped between chunks. The MD5 is the program's;
// the digests a check asks for beside it come from the same chunks.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/side_digests.h"
#include "runtime/files/file_source.h"
#include "runtime/hash/algorithm.h"
#include "runtime/md5/md5.h"
#include "runtime/value.h"

namespace corvane {

class ChunkReader;

class DigestJob {
 public:
  // `bytes` must outlive the job; `also`: the other digests to take.
  explicit DigestJob(const Value& bytes, const std::vector<Algorithm>& also = {});
  ~DigestJob();

  bool Done() const { return done_; }
  // Digests the next chunk.
  void Step();
  // The bytes digested so far, and how many the input said it holds (for a
  // file, what the system said: the file may hold more or fewer).
  std::uint64_t done_bytes() const { return done_bytes_; }
  std::uint64_t expected_bytes() const { return total_; }
  // The digest as 32 lowercase hexadecimal digits, or a failure; once done.
  Value* Finish();
  // Every digest taken, by algorithm, the MD5 among them; after Finish()
  // gave a digest.
  const std::map<Algorithm, std::string>& digests() const { return digests_; }

 private:
  void StepFile();
  void Digest(std::span<const std::uint8_t> chunk);

  const Value& bytes_;
  Md5 md5_;
  std::unique_ptr<SideDigests> side_;
  std::map<Algorithm, std::string> digests_;
  std::unique_ptr<ChunkReader> reader_;
  std::uint64_t total_ = 0;
  std::uint64_t done_bytes_ = 0;
  std::optional<FileError> failure_;
  bool done_ = false;
};

}  // namespace corvane
