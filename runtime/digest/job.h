#pragma once
// What the digest engine is asked for, and what it hands back: a job names
// one input (a file by its path, a file already opened, or bytes in memory)
// and the algorithms wanted of it; its result holds the digests or why
// there are none. Values only: no words, no window.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "runtime/files/disk_kind.h"
#include "runtime/files/file_source.h"
#include "runtime/hash/algorithm.h"

namespace corvane {
namespace digest {

// Digests in lowercase hexadecimal, by algorithm.
using Digests = std::map<Algorithm, std::string>;

class Job {
 public:
  // The file at `path`, opened by the engine when its turn comes.
  static Job File(std::filesystem::path path, std::span<const Algorithm> algorithms);
  static Job File(std::filesystem::path path, std::initializer_list<Algorithm> algorithms = {Algorithm::Md5});
  // A file the caller opened.
  static Job Opened(std::unique_ptr<FileSource> file, std::span<const Algorithm> algorithms);
  static Job Opened(std::unique_ptr<FileSource> file, std::initializer_list<Algorithm> algorithms = {Algorithm::Md5});
  // Bytes in memory, such as a text's.
  static Job Bytes(std::string bytes, std::span<const Algorithm> algorithms);
  static Job Bytes(std::string bytes, std::initializer_list<Algorithm> algorithms = {Algorithm::Md5});

  // The algorithms wanted, each once, in the order of kEveryAlgorithm.
  std::vector<Algorithm> algorithms() const;
  // The file's path, for a job of a file by its path.
  const std::filesystem::path* path() const { return std::get_if<std::filesystem::path>(&input_); }
  // How many bytes the input says it holds, where that is known before it
  // is opened (or the caller said so).
  std::optional<std::uint64_t> size() const;

  // The input as a source of bytes, opened with `open` for a path; once.
  OpenedFile Open(const FileOpener& open);

  // What the caller knows of its file already (a list's run has looked at
  // every file): the disk it lies on, so that the engine asks the system
  // nothing more before opening it; and its size, counted in the progress
  // from the moment the job is added instead of when it is opened.
  Job&& OnDisk(Disk disk) && {
    disk_ = disk;
    return std::move(*this);
  }
  Job&& Sized(std::uint64_t size) && {
    size_ = size;
    return std::move(*this);
  }
  const std::optional<Disk>& disk() const { return disk_; }

 private:
  using Input = std::variant<std::filesystem::path, std::unique_ptr<FileSource>, std::string>;
  Job(Input input, std::span<const Algorithm> algorithms);

  Input input_;
  std::optional<Disk> disk_;
  std::optional<std::uint64_t> size_;  // a file's, as the caller saw it
  // A bit per algorithm.
  std::uint8_t algorithms_ = 0;
};

struct Result {
  std::size_t index = 0;  // which job: the count of jobs added before it
  // Every digest wanted, once the input was read to its end unchanged;
  // empty otherwise.
  Digests digests;
  // Why the input could not be read to its end, or changed meanwhile.
  std::optional<FileError> error;
  // Stopped before its end by a cancel; neither digests nor an error.
  bool cancelled = false;
  std::uint64_t bytes = 0;  // read from the input

  bool ok() const { return !error && !cancelled; }
};

}  // namespace digest
}  // namespace corvane
