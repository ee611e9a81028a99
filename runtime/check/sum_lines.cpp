#include "runtime/check/sum_lines.h"

#include <algorithm>

namespace corvane {

std::string SumLine(const SumOfFile& file) {
  std::string name;
  name.reserve(file.name.size());
  bool escaped = false;
  for (const char c : file.name) {
    switch (c) {
      case '\\': name += "\\\\", escaped = true; break;
      case '\n': name += "\\n", escaped = true; break;
      case '\r': name += "\\r", escaped = true; break;
      default: name += c;
    }
  }
  return (escaped ? "\\" : "") + file.hex + "  " + name + "\n";
}

std::string SumList(std::vector<SumOfFile> files) {
  std::sort(files.begin(), files.end(), [](const SumOfFile& a, const SumOfFile& b) { return a.name < b.name; });
  std::string list;
  for (const SumOfFile& file : files) list += SumLine(file);
  return list;
}

}  // namespace corvane
