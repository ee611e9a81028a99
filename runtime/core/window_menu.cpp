#include "runtime/core/window_menu.h"

#include <vector>

#include "runtime/text/unicode.h"
#include "runtime/words/window_words.h"

namespace corvane {

void WindowMenu::Offer(std::uint32_t window) {
  if (!integrations_ || !adapter_.IsOpen(window)) return;
  std::vector<WindowMenuItem> items;
  for (std::size_t offer = 0; offer < integrations_->count(); ++offer) {
    const char16_t key = static_cast<unsigned char>(integrations_->AccessKey(offer));
    const Presence presence = integrations_->State(offer);
    items.push_back({unicode::Utf8ToUtf16(words::OfferLabel(integrations_->What(offer), presence)),
                     presence == Presence::Here, key});
  }
  adapter_.SetWindowMenu(window, items);
}

void WindowMenu::Chosen(std::uint32_t window, std::size_t item) {
  if (run_.busy() || !integrations_ || item >= integrations_->count()) return;
  const bool here = integrations_->State(item) == Presence::Here;
  const bool done = here ? integrations_->Remove(item) : integrations_->Add(item);
  if (!done) host_.ShowMessage(window, words::OfferFailed(integrations_->What(item)).c_str(), true);
  Offer(window);
}

}  // namespace corvane
