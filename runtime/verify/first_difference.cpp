#include "runtime/verify/first_difference.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace corvane::verify {

namespace {

constexpr std::size_t kStretch = 1 << 20;

// Fills `buffer` from `offset` on as far as the file goes: the count, or -1.
std::int64_t ReadFull(FileSource& file, std::uint64_t offset, std::span<std::uint8_t> buffer) {
  std::size_t got = 0;
  while (got < buffer.size()) {
    const std::int64_t n = file.Read(offset + got, buffer.subspan(got));
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<std::int64_t>(got);
}

}  // namespace

std::optional<std::uint64_t> FirstDifference(const FileOpener& open, const std::filesystem::path& a,
                                             const std::filesystem::path& b, const std::atomic<bool>& cancel) {
  OpenedFile opened_a = open(a), opened_b = open(b);
  auto* file_a = std::get_if<std::unique_ptr<FileSource>>(&opened_a);
  auto* file_b = std::get_if<std::unique_ptr<FileSource>>(&opened_b);
  if (!file_a || !file_b) return std::nullopt;
  std::vector<std::uint8_t> bytes_a(kStretch), bytes_b(kStretch);
  std::optional<std::uint64_t> found;
  for (std::uint64_t offset = 0; !found;) {
    if (cancel.load(std::memory_order_relaxed)) return std::nullopt;
    const std::int64_t n_a = ReadFull(**file_a, offset, bytes_a), n_b = ReadFull(**file_b, offset, bytes_b);
    if (n_a < 0 || n_b < 0) return std::nullopt;
    const std::size_t both = static_cast<std::size_t>(std::min(n_a, n_b));
    const auto parted = std::mismatch(bytes_a.begin(), bytes_a.begin() + static_cast<std::ptrdiff_t>(both), bytes_b.begin());
    if (parted.first != bytes_a.begin() + static_cast<std::ptrdiff_t>(both)) {
      found = offset + static_cast<std::uint64_t>(parted.first - bytes_a.begin());
    } else if (n_a != n_b) {
      found = offset + both;  // one ends here, the other goes on
    } else if (n_a == 0) {
      return std::nullopt;  // both ended together: the same bytes
    }
    offset += both;
  }
  // What was compared must be what the digests were made of.
  if (!(*file_a)->Unchanged() || !(*file_b)->Unchanged()) return std::nullopt;
  return found;
}

}  // namespace corvane::verify
