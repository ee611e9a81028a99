#include "runtime/check/list_content.h"

#include "runtime/check/list_names.h"
#include "runtime/check/whole_list.h"

namespace corvane {

namespace {

// Entries looked at: enough to tell a list from a text that quotes a digest.
constexpr std::size_t kSniffEntries = 64;

}  // namespace

bool IsChecksumList(std::string_view name, std::optional<std::string_view> content) {
  const bool named = FolderListKindOf(name).has_value();
  if (!content) return named;
  std::string_view start = content->substr(0, kListSniff);
  // A line cut by the limit would read as a fault of its own.
  if (start.size() < content->size()) start = start.substr(0, start.rfind('\n') + 1);
  std::size_t entries = 0, faults = 0;
  ReadWholeList(start, name, [&](ListEntry&& entry) {
    ++(entry.digest ? entries : faults);
    return entries + faults < kSniffEntries;
  });
  return entries > 0 && (named || entries > faults);
}

}  // namespace corvane
