#include "runtime/core/uri_list.h"

#include <optional>

#include "runtime/words/messages.h"
#include "runtime/text/hex_digit.h"
#include "runtime/text/path_text.h"

namespace corvane {

namespace {

// The bytes a URI's path spells. A NUL would cut the name short, and so
// name another file: such a path is refused, never shortened.
std::optional<std::string> Unescaped(std::string_view path, const char** refusal) {
  std::string bytes;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '%') {
      bytes += path[i];
      continue;
    }
    const int high = i + 2 < path.size() ? HexDigitValue(path[i + 1]) : -1;
    const int low = high < 0 ? -1 : HexDigitValue(path[i + 2]);
    if (low < 0) return *refusal = messages::kDropNotLocal, std::nullopt;
    const char byte = static_cast<char>(high << 4 | low);
    if (byte == '\0') return *refusal = messages::kDropBadName, std::nullopt;
    bytes += byte;
    i += 2;
  }
  return bytes;
}

// The path of one file: URI; nullopt, with `refusal` set, for any other.
std::optional<std::string> LocalPathOf(std::string_view uri, const char** refusal) {
  *refusal = messages::kDropNotLocal;
  if (LowerAscii(uri.substr(0, 5)) != "file:") return std::nullopt;
  std::string_view rest = uri.substr(5);
  if (rest.substr(0, 2) == "//") {  // file://HOST/PATH: the host must be this machine
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string host = LowerAscii(rest.substr(0, slash));
    if (!host.empty() && host != "localhost") return std::nullopt;
    rest.remove_prefix(slash);
  }
  if (rest.empty() || rest.front() != '/') return std::nullopt;
  rest = rest.substr(0, rest.find_first_of("?#"));  // a query or fragment is no part of a file's name
  std::optional<std::string> path = Unescaped(rest, refusal);
  if (path) *refusal = nullptr;
  return path;
}

}  // namespace

DroppedFiles ParseUriList(std::string_view text) {
  DroppedFiles dropped;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::optional<std::string> path = LocalPathOf(line, &dropped.refusal);
    if (!path) return {{}, dropped.refusal};
    dropped.paths.push_back(std::move(*path));
  }
  return dropped;
}

}  // namespace corvane
