#include "runtime/digest/mapped_windows.h"

#include <algorithm>

namespace corvane::digest {

MappedWindows::MappedWindows(FileSource& file, std::uint64_t from) : file_(file), mapping_(file.size() >= from) {}

std::span<const std::uint8_t> MappedWindows::Next(std::uint64_t offset, std::size_t chunk) {
  const std::uint64_t size = file_.size();
  if (!mapping_ || offset >= size) return {};
  if (windows_.empty() || offset >= windows_.back().offset + windows_.back().mapped->bytes().size()) {
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(kWindow, size - offset));
    std::unique_ptr<FileWindow> mapped = file_.Map(offset, length);
    if (!mapped) {
      mapping_ = false;  // never again for this file: it is read from here on
      return {};
    }
    windows_.push_back({std::move(mapped), offset, lent_});
  }
  const Window& window = windows_.back();
  ++lent_;
  const std::span<const std::uint8_t> part = window.mapped->bytes().subspan(offset - window.offset).first(
      static_cast<std::size_t>(std::min<std::uint64_t>(chunk, window.offset + window.mapped->bytes().size() - offset)));
  // The reader, ahead of the algorithms and idle otherwise, takes the page
  // faults: an algorithm alone would otherwise wait for each of them itself.
  window.mapped->Prepare(part);
  return part;
}

void MappedWindows::Drop(std::uint64_t settled) {
  // The last window mapped is kept to the end: more chunks may be lent from it.
  while (windows_.size() > 1 && settled >= windows_[1].first_chunk) {
    cut_ = cut_ || windows_.front().mapped->Cut();
    windows_.pop_front();
  }
}

bool MappedWindows::Cut() const {
  return cut_ || std::any_of(windows_.begin(), windows_.end(), [](const Window& w) { return w.mapped->Cut(); });
}

}  // namespace corvane::digest
