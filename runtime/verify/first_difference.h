#pragma once
// Where two files first differ, read side by side: what tells a user which
// byte of a copy went wrong once their digests already say that it did.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "runtime/files/file_source.h"

namespace corvane::verify {

// Two files are read again side by side only up to this size each: beyond
// it, their digests alone say that they differ.
inline constexpr std::uint64_t kSideBySideLimit = std::uint64_t{64} << 20;

// The offset of the first byte at which `a` and `b` differ (the shorter's
// size when it is the start of the longer), or nullopt when they do not
// differ, either cannot be read or changes while read, or `cancel` is set.
std::optional<std::uint64_t> FirstDifference(const FileOpener& open, const std::filesystem::path& a,
                                             const std::filesystem::path& b, const std::atomic<bool>& cancel);

}  // namespace corvane::verify
