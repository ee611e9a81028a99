#include "runtime/core/given_files.h"

#include <system_error>
#include <utility>

#include "runtime/core/uri_list.h"
#include "runtime/text/path_text.h"
#include "runtime/words/messages.h"

namespace corvane {

void GivenFiles::Start(std::uint32_t window) {
  if (!start_message_.empty()) host_.ShowMessage(window, std::exchange(start_message_, {}).c_str(), start_failure_);
  if (const auto file = std::exchange(start_file_, std::nullopt)) {
    Open(window, *file, Given::CommandLine);
    const auto box = host_.ResultBox(window);
    if (box && adapter_.IsOpen(window)) adapter_.SetFocus(*box);  // where the verdict is
  }
}

// The drop is answered at once; the file is opened once the program that
// dropped it has been told, not while it waits for the whole digest.
void GivenFiles::Dropped(std::uint32_t window, const std::vector<std::filesystem::path>& paths) {
  if (run_.busy() || !host_.FormOf(window)) return;
  if (paths.size() != 1) return host_.ShowMessage(window, messages::kDropOneFile, true);
  adapter_.Post(window, [this, window, path = paths.front()] {
    if (!run_.busy() && adapter_.IsOpen(window)) Open(window, path, Given::Drop);
  });
}

void GivenFiles::DroppedUris(std::uint32_t window, std::string_view uri_list) {
  if (run_.busy() || !host_.FormOf(window)) return;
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

// As the user would: choose the file through the form's file choice, with
// the dialog answered by the path, then press the enter button.
void GivenFiles::Open(std::uint32_t window, const std::filesystem::path& path, Given how) {
  const Form& form = *host_.FormOf(window);
  const auto choice = host_.Named(window, form.file_choice);
  const auto enter = host_.Named(window, form.enter_button);
  if (!choice || !enter) return;
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
    return host_.ShowMessage(window, how == Given::Drop ? messages::kDropFolder : messages::kGivenFolder, true);
  bool chosen = false;
  {
    const DialogNames::Answer answer(dialogs_, path);
    host_.Clicked(*choice);
    chosen = answer.taken();
  }
  if (chosen && adapter_.IsOpen(window)) host_.Clicked(*enter);
}

}  // namespace corvane
