#pragma once
// The files a file manager drops, as a text/uri-list (RFC 2483): one URI a
// line, lines that start with '#' are comments. Only a file: URI on this
// machine (no host, or "localhost") names a file; its path is the bytes its
// percent escapes spell, which need not be UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct DroppedFiles {
  std::vector<std::string> paths;  // each file's path, as bytes
  const char* refusal = nullptr;   // UTF-8: why the drop is not taken
};

DroppedFiles ParseUriList(std::string_view text);

}  // namespace corvane
