#pragma once
// Digests written as the sum tools write them, so that `md5sum -c` and
// `sha256sum -c` (and any tool that reads their lines) check them
// unchanged: "HEX  NAME", one line each, LF, names as UTF-8 with '/'
// between folders; a name holding a backslash, a newline or a carriage
// return escaped as coreutils escapes it, the line then starting with a
// backslash.

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct SumOfFile {
  std::string name;  // UTF-8, relative to the list's folder, '/' between folders
  std::string hex;   // the digest, lowercase hexadecimal
};

// One line, with its LF.
std::string SumLine(const SumOfFile& file);

// A whole list: the lines sorted by the names' bytes (as `LC_ALL=C sort`
// orders them), so that the same files always give the same list.
std::string SumList(std::vector<SumOfFile> files);

}  // namespace corvane
