#pragma once
// What was digested: a text (code page 936) or a file (its path as the
// user reads it, and as the system names it).

#include <cstdint>
#include <filesystem>
#include <string>

namespace corvane {

struct Subject {
  bool file = false;
  std::string cp936;
  std::uint64_t bytes = 0;  // digested
  std::filesystem::path path;  // a file's; empty: the one `cp936` names

  std::filesystem::path FilePath() const;
  // The file's name, or the text's: "-", as the sum tools name their input.
  std::string ListedName() const;
};

}  // namespace corvane
