#include "runtime/shell/gathering.h"

#include <algorithm>
#include <cstring>

namespace corvane {

bool Gathering::Arrived(Clock::time_point now) {
  if (Over(now)) return false;
  deadline_ = std::min(now + quiet_, start_ + cap_);
  return true;
}

bool Gathering::Over(Clock::time_point now) {
  over_ = over_ || now >= deadline_;
  return over_;
}

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

// C:\... or \\server\share\... (\\?\ and \\.\ too): what a sender made
// absolute. A relative path would be taken from the receiver's working
// folder, not the sender's; a device name (NUL, CON) is no file to list.
bool IsAbsolute(const std::u16string& path) {
  const bool drive = path.size() >= 3 && IsLetter(path[0]) && path[1] == u':' && IsSeparator(path[2]);
  const bool network = path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]);
  return drive || network;
}

}  // namespace

std::optional<std::u16string> SentPath(std::span<const std::byte> bytes) {
  if (bytes.empty() || bytes.size() % sizeof(char16_t) != 0 || bytes.size() / sizeof(char16_t) > kLongestSentPath) {
    return std::nullopt;
  }
  std::u16string path(bytes.size() / sizeof(char16_t), u'\0');
  std::memcpy(path.data(), bytes.data(), bytes.size());
  // No Windows name holds a control character; a NUL inside would cut the
  // name short where the system reads it.
  if (std::any_of(path.begin(), path.end(), [](char16_t c) { return c < u' '; }) || !IsAbsolute(path)) {
    return std::nullopt;
  }
  return path;
}

}  // namespace corvane
