#include "runtime/core/list_windows.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "runtime/check/list_content.h"
#include "runtime/text/path_text.h"

namespace corvane {

void ListWindows::Shown(const DigestMade& made) {
  const Subject& subject = made.of.subject;
  if (!subject.file) return;
  const std::filesystem::path path = subject.FilePath();
  // The start of the file as the digest read it, off the window's thread;
  // none when it was too large to keep: then its name decides.
  std::optional<std::string_view> content;
  if (made.content) content = *made.content;
  if (IsChecksumList(PathUtf8(path.filename()), content)) Open(path);
}

void ListWindows::Open(const std::filesystem::path& list) {
  // Windows closed by the user are let go here, not inside their own events.
  std::erase_if(views_, [](const std::unique_ptr<ListView>& view) { return !view->open(); });
  for (const std::unique_ptr<ListView>& view : views_)
    if (!view->list().empty() && view->list() == list) return view->Restart();
  verify::ListRun::Options options;
  options.open = open_;
  auto view = std::make_unique<ListView>(adapter_, list, std::move(options));
  if (view->open()) views_.push_back(std::move(view));
}

void ListWindows::OpenFiles(const std::vector<std::filesystem::path>& paths) {
  std::erase_if(views_, [](const std::unique_ptr<ListView>& view) { return !view->open(); });
  verify::ListRun::Options options;
  options.open = open_;
  auto view = std::make_unique<ListView>(adapter_, paths, std::move(options), ask_save_);
  if (view->open()) views_.push_back(std::move(view));
}

std::vector<ListView*> ListWindows::Windows() const {
  std::vector<ListView*> open;
  for (const std::unique_ptr<ListView>& view : views_)
    if (view->open()) open.push_back(view.get());
  return open;
}

}  // namespace corvane
