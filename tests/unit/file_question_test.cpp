// What the open-file dialog is asked, on every system alike.

#include "runtime/core/file_question.h"

#include <gtest/gtest.h>

#include "runtime/words/messages.h"
#include "runtime/text/unicode.h"

namespace corvane {
namespace {

TEST(OpenFileQuestion, HasTheProgramsWords) {
  const FileQuestion question = OpenFileQuestion(u"");
  EXPECT_EQ(question.title, unicode::Utf8ToUtf16(messages::kChooseFileTitle));
  EXPECT_EQ(question.every_file, unicode::Utf8ToUtf16(messages::kEveryFile));
}

TEST(OpenFileQuestion, StartsInTheFolderOfTheFileChosenLast) {
  const struct {
    std::u16string previous, folder;
  } cases[] = {
      {u"/home/用户/下载/a.iso", u"/home/用户/下载"},
      {u"/a.iso", u"/"},           // the root itself
      {u"/home/user/", u"/home/user"},
      {u"a.iso", u""},             // no folder: where the system starts
      {u"", u""},                  // nothing chosen yet
  };
  for (const auto& c : cases)
    EXPECT_EQ(OpenFileQuestion(c.previous).folder, c.folder) << unicode::Utf16ToUtf8(c.previous);
}

}  // namespace
}  // namespace corvane
