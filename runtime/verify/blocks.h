#pragma once
// Storage for a million entries that grows without moving what it holds:
// fixed blocks, never one array copied to a twice larger one (which would
// need three times the memory at that moment).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace corvane::verify {

// Values in blocks of 4096, by index.
template <typename T>
class Blocks {
 public:
  T& operator[](std::size_t index) { return blocks_[index >> kShift][index & kMask]; }
  const T& operator[](std::size_t index) const { return blocks_[index >> kShift][index & kMask]; }
  void push_back(const T& value) {
    if ((size_ & kMask) == 0) blocks_.push_back(std::make_unique<T[]>(kMask + 1));
    (*this)[size_++] = value;
  }
  std::size_t size() const { return size_; }
  std::size_t bytes() const { return blocks_.size() * (kMask + 1) * sizeof(T); }

 private:
  static constexpr std::size_t kShift = 12;
  static constexpr std::size_t kMask = (std::size_t{1} << kShift) - 1;
  std::vector<std::unique_ptr<T[]>> blocks_;
  std::size_t size_ = 0;
};

// Bytes in blocks of 1 MiB: a million names without a million allocations.
class Arena {
 public:
  struct Ref {
    std::uint32_t block = 0;
    std::uint32_t offset = 0;
  };

  // Space for `size` bytes, zeroed, that stays where it is.
  Ref Reserve(std::size_t size) {
    if (blocks_.empty() || last_size_ - used_ < size) {
      last_size_ = std::max(kBlock, size);  // a name longer than a block has one of its own
      blocks_.push_back(std::make_unique<char[]>(last_size_));
      used_ = 0;
      held_ += last_size_;
    }
    const Ref ref{static_cast<std::uint32_t>(blocks_.size() - 1), static_cast<std::uint32_t>(used_)};
    used_ += size;
    return ref;
  }
  Ref Add(std::string_view bytes) {
    const Ref ref = Reserve(bytes.size());
    if (!bytes.empty()) std::memcpy(At(ref), bytes.data(), bytes.size());
    return ref;
  }
  char* At(Ref ref) { return blocks_[ref.block].get() + ref.offset; }
  const char* At(Ref ref) const { return blocks_[ref.block].get() + ref.offset; }
  std::size_t bytes() const { return held_; }

 private:
  static constexpr std::size_t kBlock = 1 << 20;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t last_size_ = 0;
  std::size_t used_ = 0;
  std::size_t held_ = 0;
};

}  // namespace corvane::verify
