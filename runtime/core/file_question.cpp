#include "runtime/core/file_question.h"

#include "runtime/words/messages.h"
#include "runtime/text/path_text.h"
#include "runtime/text/unicode.h"

namespace corvane {

namespace {

// The folder of a file's name: all before its last separator, the root
// itself for a file at the root; nothing for a bare name.
std::u16string FolderOf(std::u16string_view name) {
  const std::size_t slash = name.find_last_of(kPathSeparators);
  if (slash == std::u16string_view::npos) return {};
  return std::u16string(name.substr(0, slash == 0 ? 1 : slash));
}

}  // namespace

FileQuestion OpenFileQuestion(std::u16string_view previous) {
  return {unicode::Utf8ToUtf16(messages::kChooseFileTitle), unicode::Utf8ToUtf16(messages::kEveryFile),
          FolderOf(previous),
          unicode::Utf8ToUtf16(messages::kFolderType),
          unicode::Utf8ToUtf16(messages::kFileType),
          unicode::Utf8ToUtf16(messages::kSuffixType)};
}

}  // namespace corvane
