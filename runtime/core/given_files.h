#pragma once
// Files dropped on a window or given at start: each is opened as the user
// would open it, through the form's file choice (its dialog answered with
// the file's exact path), then calculated with the form's enter button. A
// drop is answered at once and opened once the program that dropped it has
// been told; a folder, several files or what is no file here are refused
// with a word. A message asked for at start shows once the window loads.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/dialog_names.h"
#include "runtime/core/window_host.h"

namespace corvane {

class GivenFiles {
 public:
  GivenFiles(WindowHost& host, Adapter& adapter, Run& run, DialogNames& dialogs)
      : host_(host), adapter_(adapter), run_(run), dialogs_(dialogs) {}

  // A file given at start: once the window is loaded, it is opened as if
  // it had been dropped on it. `path` is absolute.
  void SetStartFile(std::filesystem::path path) { start_file_ = std::move(path); }
  void SetStartFiles(std::vector<std::filesystem::path> paths) {
    if (paths.size() == 1) start_file_ = std::move(paths.front());
  }
  // A message for the user once the window is loaded (a mistake at start
  // is a failure).
  void SetStartMessage(std::string utf8, bool failure) {
    start_message_ = std::move(utf8);
    start_failure_ = failure;
  }
  // The window just loaded: what was asked for at start, once.
  void Start(std::uint32_t window);

  void Dropped(std::uint32_t window, const std::vector<std::filesystem::path>& paths);
  void DroppedUris(std::uint32_t window, std::string_view uri_list);

 private:
  // How a file reached the window.
  enum class Given { Drop, CommandLine };

  void Open(std::uint32_t window, const std::filesystem::path& path, Given how);

  WindowHost& host_;
  Adapter& adapter_;
  Run& run_;
  DialogNames& dialogs_;
  std::optional<std::filesystem::path> start_file_;
  std::string start_message_;
  bool start_failure_ = false;
};

}  // namespace corvane
