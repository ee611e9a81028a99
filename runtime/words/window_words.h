#pragma once
// The window's sentences built of parts: the progress of a long digest,
// what a screen reader hears of a chosen file and of a digest shown, what
// the result box says of a digest beside its verdict, and the offers in the
// window's own menu. UTF-8, but for what a screen reader hears of a path,
// which keeps the path's exact characters (UTF-16).

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/shell/integrations.h"

namespace corvane::words {

// "正在计算…42%"; where the expected size is known to be wrong (0, or
// passed), the amount read: "正在计算…已读取 12 MiB".
std::string ProgressText(std::uint64_t done, std::uint64_t expected);

// "已选择文件：a.iso，位于 /home/user/下载".
std::u16string ChosenFileSaid(std::u16string_view chosen);

// What a screen reader says of a digest shown, short and in the order that
// matters: the verdict's headline, a warning that the input box shows
// another file, then the digest.
std::string DigestSaid(const std::string& digest, const std::string& headline, bool elsewhere);
// The box's words for a digest of a file other than the one the input box
// shows, and for one whose input has changed since.
std::string OfAnotherInput(const std::string& description);
std::string WhenStale(const std::string& description);

// An offer in the window's own menu, by where it stands: "加入资源管理器右键菜单".
std::string OfferLabel(Offer offer, Presence presence);
// "无法更改资源管理器右键菜单".
std::string OfferFailed(Offer offer);

}  // namespace corvane::words
