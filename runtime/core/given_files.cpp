#include "runtime/core/given_files.h"

#include <system_error>
#include <utility>

#include "runtime/core/uri_list.h"
#include "runtime/text/path_text.h"
#include "runtime/words/messages.h"

namespace corvane {

void GivenFiles::Start(std::uint32_t window) {
  if (!start_message_.empty()) host_.ShowMessage(window, std::exchange(start_message_, {}).c_str(), start_failure_);
  const std::vector<std::filesystem::path> files = std::exchange(start_files_, {});
  if (files.empty()) return;
  Open(window, files);
  const auto box = host_.ResultBox(window);
  if (files.size() == 1 && box && adapter_.IsOpen(window)) adapter_.SetFocus(*box);  // where the verdict is
}

// The drop is answered at once; the files are opened once the program that
// dropped them has been told, not while it waits for the whole digest.
void GivenFiles::Dropped(std::uint32_t window, const std::vector<std::filesystem::path>& paths) {
  if (paths.empty() || !host_.FormOf(window)) return;
  // One file goes to the main window, which takes none while it digests;
  // several go to a window of their own.
  if (paths.size() == 1 && run_.busy()) return;
  adapter_.Post(window, [this, window, paths] {
    if (adapter_.IsOpen(window) && !(paths.size() == 1 && run_.busy())) Open(window, paths);
  });
}

void GivenFiles::DroppedUris(std::uint32_t window, std::string_view uri_list) {
  if (!host_.FormOf(window)) return;
  const DroppedFiles dropped = ParseUriList(uri_list);
  if (dropped.refusal) return host_.ShowMessage(window, dropped.refusal, true);
  std::vector<std::filesystem::path> paths;
  for (const std::string& bytes : dropped.paths) {
#ifdef _WIN32
    paths.push_back(PathOf(std::string_view(bytes)));
#else
    paths.emplace_back(bytes);  // the name's exact bytes, UTF-8 or not
#endif
  }
  Dropped(window, paths);
}

// One file is digested in the main window; several, or a folder, each
// file with its digest in a list window.
void GivenFiles::Open(std::uint32_t window, const std::vector<std::filesystem::path>& paths) {
  std::error_code error;
  if (paths.size() > 1 || std::filesystem::is_directory(paths.front(), error)) return lists_.OpenFiles(paths);
  OpenOne(window, paths.front());
}

// As the user would: choose the file through the form's file choice, with
// the dialog answered by the path, then press the enter button.
void GivenFiles::OpenOne(std::uint32_t window, const std::filesystem::path& path) {
  const Form& form = *host_.FormOf(window);
  const auto choice = host_.Named(window, form.file_choice);
  const auto enter = host_.Named(window, form.enter_button);
  if (!choice || !enter) return;
  bool chosen = false;
  {
    const DialogNames::Answer answer(dialogs_, path);
    host_.Clicked(*choice);
    chosen = answer.taken();
  }
  if (chosen && adapter_.IsOpen(window)) host_.Clicked(*enter);
}

}  // namespace corvane
