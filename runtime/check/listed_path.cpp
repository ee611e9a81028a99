#include "runtime/check/listed_path.h"

#include <array>
#include <vector>

#include "runtime/text/path_text.h"

namespace corvane {

namespace {

struct Rules {
  PathRules system;
  bool backslash;  // '\' separates folders
  bool Separates(char c) const { return c == '/' || (backslash && c == '\\'); }
  bool windows() const { return system == PathRules::Windows; }
  char separator() const { return windows() ? '\\' : '/'; }
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Names Windows takes for a device in every folder, whatever follows their
// first dot: "NUL.txt" is the device NUL. COM and LPT take 1-9 and ¹²³.
bool IsDeviceName(std::string_view part) {
  std::string_view base = part.substr(0, part.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  const std::string upper = [&] {
    std::string text(base);
    for (char& c : text) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return text;
  }();
  for (const std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (upper == device) return true;
  if (upper.size() < 4 || (!upper.starts_with("COM") && !upper.starts_with("LPT"))) return false;
  const std::string_view number = std::string_view(upper).substr(3);
  if (number.size() == 1) return number[0] >= '1' && number[0] <= '9';
  return number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";  // ¹ ² ³
}

std::vector<std::string_view> Parts(std::string_view path, const Rules& rules) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && !rules.Separates(path[i])) continue;
    if (i > start) parts.push_back(path.substr(start, i - start));
    start = i + 1;
  }
  return parts;
}

// What Windows would make of a name beyond the folder and the disk.
std::optional<Refusal> WindowsRefusal(std::string_view name, const Rules& rules) {
  auto separates = [&](std::size_t i) { return i < name.size() && rules.Separates(name[i]); };
  if (separates(0) && separates(1)) {
    if (name.size() >= 3 && (name[2] == '.' || name[2] == '?') && (name.size() == 3 || separates(3)))
      return Refusal::DevicePath;
    return Refusal::NetworkPath;
  }
  if (separates(0) && name.substr(1, 2) == "??" && separates(3)) return Refusal::DevicePath;
  std::size_t rest = 0;
  if (name.size() >= 2 && IsLetter(name[0]) && name[1] == ':') {
    if (!separates(2)) return Refusal::DriveRelative;
    rest = 2;
  }
  if (name.find(':', rest) != std::string_view::npos) return Refusal::AlternateStream;
  for (const std::string_view part : Parts(name.substr(rest), rules))
    if (IsDeviceName(part)) return Refusal::DeviceName;
  return std::nullopt;
}

// How long the root of an absolute Windows folder is: "C:\", "\\server\share\",
// "\\?\C:\", "\\?\UNC\server\share\", else "\".
std::size_t WindowsRootLength(std::string_view folder) {
  auto separator = [&](std::size_t i) { return i < folder.size() && (folder[i] == '\\' || folder[i] == '/'); };
  auto after_parts = [&](std::size_t at, int parts) {
    for (int i = 0; i < parts && at < folder.size(); ++i) {
      while (at < folder.size() && !separator(at)) ++at;
      if (at < folder.size()) ++at;
    }
    return at;
  };
  if (folder.size() >= 3 && IsLetter(folder[0]) && folder[1] == ':' && separator(2)) return 3;
  if (separator(0) && separator(1)) {
    if (folder.size() >= 4 && (folder[2] == '?' || folder[2] == '.') && separator(3)) {
      const std::string_view rest = folder.substr(4);
      if (rest.size() >= 4 && (rest.substr(0, 3) == "UNC" || rest.substr(0, 3) == "unc") && separator(7))
        return after_parts(8, 2);
      return after_parts(4, 1);
    }
    return after_parts(2, 2);
  }
  return separator(0) ? 1 : 0;
}

bool SamePart(std::string_view a, std::string_view b, const Rules& rules) {
  return rules.windows() ? LowerAscii(a) == LowerAscii(b) : a == b;
}

}  // namespace

ListedPath ResolveListed(std::string_view folder, std::string_view listed, PathRules system, bool backslash_separates) {
  const Rules rules{system, backslash_separates || system == PathRules::Windows};
  if (listed.empty()) return {Refusal::Empty};
  if (listed.find('\0') != std::string_view::npos) return {Refusal::BadName};
  if (rules.windows())
    if (const std::optional<Refusal> refusal = WindowsRefusal(listed, rules)) return {*refusal};

  // The root the name starts from, and the folder's parts below that root.
  const Rules folder_rules{system, rules.windows()};
  std::string root;
  std::vector<std::string_view> folder_parts;
  const std::size_t folder_root = rules.windows() ? WindowsRootLength(folder) : (folder.starts_with('/') ? 1 : 0);
  folder_parts = Parts(folder.substr(folder_root), folder_rules);
  std::vector<std::string_view> parts;
  std::string_view name = listed;
  if (rules.windows() && name.size() >= 3 && IsLetter(name[0]) && name[1] == ':') {
    root = std::string(name.substr(0, 2)) + "\\";  // C:\...
    name.remove_prefix(3);
  } else if (rules.Separates(name.front())) {
    root = rules.windows() ? std::string(folder.substr(0, folder_root)) : "/";  // \... on the folder's drive
  } else {
    root = std::string(folder.substr(0, folder_root));
    parts = folder_parts;
  }
  ListedPath resolved;
  for (const std::string_view part : Parts(name, rules)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }

  // Inside the folder: below its root and every part of it, however the
  // name got there (an absolute name of a file in the folder is the folder's).
  bool inside = root.size() == folder_root && SamePart(root, folder.substr(0, folder_root), rules) &&
                parts.size() >= folder_parts.size();
  for (std::size_t i = 0; inside && i < folder_parts.size(); ++i) inside = SamePart(parts[i], folder_parts[i], rules);
  resolved.outside = !inside;

  resolved.path = root;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) resolved.path += rules.separator();
    resolved.path += parts[i];
  }
  if (inside) {
    for (std::size_t i = folder_parts.size(); i < parts.size(); ++i) {
      if (i > folder_parts.size()) resolved.relative += '/';
      resolved.relative += parts[i];
    }
  }
  resolved.key = resolved.path;
  if (rules.windows()) {
    for (char& c : resolved.key) c = c == '\\' ? '/' : c;
    resolved.key = LowerAscii(resolved.key);
  }
  return resolved;
}

}  // namespace corvane
