#pragma once
// Where a name a checksum list gives leads: data, never an order. A name
// resolves against the list's folder; one that is absolute or leaves the
// folder ("..") is still checked, but marked as outside it. On Windows a
// name that would reach beyond the disk is refused, with the reason, and
// never opened: a network path (\\server\share\...: opening it sends the
// user's credentials to that host), a device or the system's namespace
// (\\.\, \\?\, \??\, CON, NUL, COM1 ...), a drive's current folder
// (C:name, which the list cannot know) and an alternate data stream
// (name:stream). Pure: nothing is looked up on the disk.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// How the system reads a path: Windows' rules can be asked on any system.
enum class PathRules { Posix, Windows };
#ifdef _WIN32
inline constexpr PathRules kSystemPathRules = PathRules::Windows;
#else
inline constexpr PathRules kSystemPathRules = PathRules::Posix;
#endif

// Why a listed name is not opened.
enum class Refusal : std::uint8_t {
  Empty,            // no name at all
  BadName,          // a NUL character, which would cut the name short
  NetworkPath,      // \\server\share\..., //server/share/...
  DevicePath,       // \\.\ and \\?\ (GLOBALROOT among them) and \??\ paths
  DeviceName,       // CON, PRN, AUX, NUL, COM1-9, LPT1-9, CONIN$, CONOUT$, with any ending
  DriveRelative,    // C:name
  AlternateStream,  // name:stream
};

struct ListedPath {
  std::optional<Refusal> refused;  // then nothing else is set
  // The path to open: the folder as given, then the name, normalised, with
  // the system's separators.
  std::string path;
  // Absolute, or leaving the folder by "..": checked, but not the folder's.
  bool outside = false;
  // The name below the folder with '/' between its parts ("sub/a.iso"),
  // for a name inside it.
  std::string relative;
  // The path as names are compared, to find a file listed twice and the
  // list itself: '/' separators, and on Windows without regard to case.
  std::string key;
};

// `folder`: the list's folder, absolute (POSIX: its bytes as the system
// gives them; Windows: UTF-8); `listed`: the name as the list gives it.
// Both '/' and '\' separate folders (a list made on Windows is read on
// Linux, too) unless `backslash_separates` is false: a POSIX name may hold
// a backslash.
ListedPath ResolveListed(std::string_view folder, std::string_view listed, PathRules rules,
                         bool backslash_separates = true);

}  // namespace corvane
