// What a paste puts in a box, and what of the clipboard an expected digest
// is sought in: the rules both bindings hand the clipboard's text to whole.

#include "runtime/core/paste.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/words/messages.h"

namespace corvane {
namespace {

using namespace std::string_literals;

TEST(JudgePaste, TakesATextWholeUpToTheClipboardsTerminator) {
  struct Case {
    std::u16string clipboard;
    std::optional<std::u16string> goes_in;
  } cases[] = {
      {u"abc", u"abc"},
      {u"abc\0"s, u"abc"},                        // the terminator
      {u"abc\0\0\0"s, u"abc"},                    // memory rounded up, zeroed
      {u"line 1\r\nline 2\n", u"line 1\r\nline 2\n"},  // line breaks and all
      {u"\uFEFFabc", u"\uFEFFabc"},
      {u"", u""},
      {u"ab\0cd"s, std::nullopt},  // a zero inside: refused
      {u"\0abc"s, std::nullopt},
  };
  for (const Case& c : cases) {
    const PasteVerdict verdict = JudgePaste(c.clipboard);
    EXPECT_EQ(verdict.text, c.goes_in) << c.clipboard.size() << " units";
    EXPECT_EQ(verdict.refusal, c.goes_in ? nullptr : messages::kPasteHasZero);
  }
}

TEST(ClipboardTextToCheck, EndsAtTheFirstZeroAndIsNothingWhenEmpty) {
  struct Case {
    std::optional<std::u16string> clipboard;
    std::optional<std::u16string> checked;
  } cases[] = {
      {u"900150983cd24fb0d6963f7d28e17f72", u"900150983cd24fb0d6963f7d28e17f72"},
      {u"900150983cd24fb0d6963f7d28e17f72\0"s, u"900150983cd24fb0d6963f7d28e17f72"},
      {u"900150983cd24fb0d6963f7d28e17f72\0left over in memory"s, u"900150983cd24fb0d6963f7d28e17f72"},
      {u"  a b\r\n", u"  a b\r\n"},
      {u"", std::nullopt},
      {u"\0after a zero"s, std::nullopt},
      {std::nullopt, std::nullopt},  // the program's own, or none
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClipboardTextToCheck(c.clipboard), c.checked) << (c.clipboard ? c.clipboard->size() : 0) << " units";
}

}  // namespace
}  // namespace corvane
