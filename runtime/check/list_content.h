#pragma once
// Whether a file given to the program is a checksum list to verify whole:
// by its name (SHA256SUMS, a.iso.sha256, CHECKSUMS.md5 ...) or, whatever
// its name, by its first lines, most of which read as a list's entries. A
// plain function of the name and of the bytes its caller read.

#include <optional>
#include <string_view>

namespace corvane {

// How much of a file's start is looked at.
inline constexpr std::size_t kListSniff = 64 << 10;

// `name`: the file's name (UTF-8); `content`: its bytes, or their start
// (nullopt: not read, as for a file too large to keep: the name decides).
// A list by its name must still give an entry; any other must read as
// entries on more of its first lines than not.
bool IsChecksumList(std::string_view name, std::optional<std::string_view> content);

}  // namespace corvane
