#include "runtime/digest/job.h"

#include "runtime/digest/memory_file.h"

namespace corvane::digest {

namespace {

std::uint8_t BitOf(Algorithm algorithm) { return static_cast<std::uint8_t>(1u << static_cast<int>(algorithm)); }

}  // namespace

Job::Job(Input input, std::span<const Algorithm> algorithms) : input_(std::move(input)) {
  for (Algorithm algorithm : algorithms) algorithms_ |= BitOf(algorithm);
}

Job Job::File(std::filesystem::path path, std::span<const Algorithm> algorithms) {
  return Job(std::move(path), algorithms);
}
Job Job::File(std::filesystem::path path, std::initializer_list<Algorithm> algorithms) {
  return File(std::move(path), std::span(algorithms.begin(), algorithms.size()));
}
Job Job::Opened(std::unique_ptr<FileSource> file, std::span<const Algorithm> algorithms) {
  return Job(std::move(file), algorithms);
}
Job Job::Opened(std::unique_ptr<FileSource> file, std::initializer_list<Algorithm> algorithms) {
  return Opened(std::move(file), std::span(algorithms.begin(), algorithms.size()));
}
Job Job::Bytes(std::string bytes, std::span<const Algorithm> algorithms) { return Job(std::move(bytes), algorithms); }
Job Job::Bytes(std::string bytes, std::initializer_list<Algorithm> algorithms) {
  return Bytes(std::move(bytes), std::span(algorithms.begin(), algorithms.size()));
}

std::vector<Algorithm> Job::algorithms() const {
  std::vector<Algorithm> wanted;
  for (Algorithm algorithm : kEveryAlgorithm)
    if (algorithms_ & BitOf(algorithm)) wanted.push_back(algorithm);
  return wanted;
}

std::optional<std::uint64_t> Job::size() const {
  if (const auto* file = std::get_if<std::unique_ptr<FileSource>>(&input_)) return *file ? (*file)->size() : 0;
  if (const auto* bytes = std::get_if<std::string>(&input_)) return bytes->size();
  return size_;
}

OpenedFile Job::Open(const FileOpener& open) {
  if (auto* path = std::get_if<std::filesystem::path>(&input_)) return open(*path);
  if (auto* file = std::get_if<std::unique_ptr<FileSource>>(&input_)) {
    if (!*file) return FileError::NoName;
    return std::move(*file);
  }
  return std::make_unique<MemoryFile>(std::move(std::get<std::string>(input_)));
}

}  // namespace corvane::digest
