#pragma once
// The list windows open: a file digested in the main window that is a
// checksum list (by its name, or by what its start holds, as the digest
// read it) opens a window that verifies every file it lists, however the
// file came (chosen, dropped, given at start). The same list digested
// again runs again in its window.

#include <filesystem>
#include <memory>
#include <vector>

#include "runtime/core/adapter.h"
#include "runtime/core/list_view.h"
#include "runtime/core/value_tags.h"
#include "runtime/files/file_source.h"

namespace corvane {

class ListWindows {
 public:
  // `open`: what opens the list and its files (tests script it).
  ListWindows(Adapter& adapter, const FileOpener& open) : adapter_(adapter), open_(open) {}

  // A digest the main window shows: when it is of a checksum list, the
  // list's window opens (or runs again).
  void Shown(const DigestMade& made);
  // Opens the window of the list at `list`, or runs it again in its own.
  void Open(const std::filesystem::path& list);
  // Opens a window that digests the files given (absolute paths) and every
  // file under the folders given.
  void OpenFiles(const std::vector<std::filesystem::path>& paths);
  // What stands in for the system's save dialog (tests script it).
  void SetSaveChooser(SaveChooser chooser) { ask_save_ = std::move(chooser); }
  // The windows open, oldest first.
  std::vector<ListView*> Windows() const;

 private:
  Adapter& adapter_;
  const FileOpener& open_;
  SaveChooser ask_save_;
  std::vector<std::unique_ptr<ListView>> views_;
};

}  // namespace corvane
