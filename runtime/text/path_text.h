#pragma once
// Paths as the system holds them (bytes on POSIX, UTF-16 on Windows) and
// as texts: the file a text names, and a path as the user reads it.

#include <filesystem>
#include <string>
#include <string_view>

namespace corvane {

// The path a UTF-8 or UTF-16 text names. On POSIX that is the text's UTF-8
// bytes; a lone surrogate, which no UTF-8 name holds, becomes U+FFFD.
// What separates a path's names, as the system takes them: Windows takes
// either slash.
#ifdef _WIN32
inline constexpr std::u16string_view kPathSeparators = u"\\/";
#else
inline constexpr std::u16string_view kPathSeparators = u"/";
#endif

std::filesystem::path PathOf(std::string_view utf8);
std::filesystem::path PathOf(std::u16string_view text);

// A path as the user reads it. Windows names are UTF-16 already. A POSIX
// name that is not UTF-8 is mostly one made on Chinese Windows (unpacked
// from a zip, copied from a FAT disk): such a name reads as GBK, and a byte
// that is neither as U+FFFD. Only a UTF-8 name reads back as the same path.
std::u16string PathText(const std::filesystem::path& path);
std::string PathUtf8(const std::filesystem::path& path);

// A full Windows path (C:\... or \\server\share\...) in the form that
// opens whatever its length: \\?\C:\... and \\?\UNC\server\share\...
// Without it Windows refuses a path of MAX_PATH (260) characters or more
// to a program without a long-path manifest. A \\?\ or \\.\ path stays.
std::u16string ExtendedLengthPath(std::u16string_view full);

// Whether one name in the Windows path `path` is longer than a file's name
// can be on Windows' file systems (255 UTF-16 units).
bool HasNameTooLongForWindows(std::u16string_view path);

inline std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

}  // namespace corvane
