/*
 * Builds the window's sentences from the fixed texts in messages.h by plain joining, keeping no
 * state. ChosenFileSaid alone works in UTF-16: it converts the fixed texts so that the path's own
 * characters pass through unchanged.
 */
#include "runtime/words/window_words.h"

#include "runtime/text/path_text.h"
#include "runtime/text/unicode.h"
#include "runtime/words/messages.h"

namespace corvane::words {

namespace {

std::string OfferName(Offer offer) {
  switch (offer) {
    case Offer::ExplorerMenu: return "资源管理器右键菜单";
    case Offer::SendTo: return "“发送到”菜单";
  }
  return {};
}

}  // namespace

std::string ProgressText(std::uint64_t done, std::uint64_t expected) {
  // An expected size of 0, or one already passed, says nothing true of a share, so whole MiB read
  // are shown instead: 12 MiB plus 300 bytes gives 12, because the shift drops the rest.
  if (expected == 0 || done > expected) return messages::kInProgressRead + std::to_string(done >> 20) + " MiB";
  // Integer division rounds down: done 999, expected 1000 gives 99%.
  return messages::kInProgress + std::to_string(done * 100 / expected) + "%";
}

std::u16string ChosenFileSaid(std::u16string_view chosen) {
  const std::size_t slash = chosen.find_last_of(kPathSeparators);
  const std::u16string said = unicode::Utf8ToUtf16(messages::kChosenFile);
  // With no separator, or one at the very end, there is nothing to split, so the whole path
  // follows the prefix.
  if (slash == std::u16string_view::npos || slash + 1 == chosen.size()) return said + std::u16string(chosen);
  // A separator at index 0 keeps the root as the folder: "/a.iso" gives a.iso in "/" rather than
  // in an empty folder.
  const std::u16string folder(chosen.substr(0, slash == 0 ? 1 : slash));
  return said + std::u16string(chosen.substr(slash + 1)) + unicode::Utf8ToUtf16(messages::kChosenFileIn) + folder;
}

std::string DigestSaid(const std::string& digest, const std::string& headline, bool elsewhere) {
  std::string said;
  if (!headline.empty()) said += headline + "。";
  if (elsewhere) said += std::string(messages::kOtherInputSaid) + "。";
  return said + "结果：" + digest;
}

std::string OfAnotherInput(const std::string& description) {
  return std::string(messages::kOtherInput) + "\n" + description;
}

std::string WhenStale(const std::string& description) { return description + "\n" + messages::kStale; }

std::string OfferLabel(Offer offer, Presence presence) {
  const std::string name = OfferName(offer);
  switch (presence) {
    case Presence::Absent: return messages::kOfferAdd + name;
    case Presence::Here: return messages::kOfferPresent + name + messages::kOfferPresentRemove;
    case Presence::Elsewhere: return messages::kOfferAdd + name + messages::kOfferElsewhere;
  }
  return {};
}

std::string OfferFailed(Offer offer) { return messages::kOfferFailed + OfferName(offer); }

}  // namespace corvane::words
