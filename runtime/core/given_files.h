#pragma once
// Files dropped on a window or given at start: one file is opened as the
// user would open it, through the form's file choice (its dialog answered
// with the file's exact path), then calculated with the form's enter
// button; several files or a folder open a list window of their digests. A
// drop is answered at once and opened once the program that dropped it has
// been told; what is no file here is refused with a word. A message asked
// for at start shows once the window loads.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/dialog_names.h"
#include "runtime/core/list_windows.h"
#include "runtime/core/window_host.h"

namespace corvane {

class GivenFiles {
 public:
  GivenFiles(WindowHost& host, Adapter& adapter, Run& run, DialogNames& dialogs, ListWindows& lists)
      : host_(host), adapter_(adapter), run_(run), dialogs_(dialogs), lists_(lists) {}

  // Files given at start: once the window is loaded, they are opened as if
  // they had been dropped on it together. `paths` are absolute.
  void SetStartFiles(std::vector<std::filesystem::path> paths) { start_files_ = std::move(paths); }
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
  void Open(std::uint32_t window, const std::vector<std::filesystem::path>& paths);
  void OpenOne(std::uint32_t window, const std::filesystem::path& path);

  WindowHost& host_;
  Adapter& adapter_;
  Run& run_;
  DialogNames& dialogs_;
  ListWindows& lists_;
  std::vector<std::filesystem::path> start_files_;
  std::string start_message_;
  bool start_failure_ = false;
};

}  // namespace corvane
