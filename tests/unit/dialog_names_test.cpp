// The dialogs' file names: a choice replaces the name and a cancel keeps
// it; a file the system gave answers the next dialog exactly; the focus
// comes back, and a screen reader hears which file was chosen.

#include "runtime/core/dialog_names.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/unit/core_parts.h"

namespace corvane::testing {
namespace {

std::unique_ptr<Value> Read(const DialogNames& dialogs) { return std::unique_ptr<Value>(dialogs.Read(kDialog)); }

TEST(DialogNames, AChoiceReplacesTheNameAndACancelKeepsIt) {
  CoreParts core;
  EXPECT_EQ(Read(core.dialogs), nullptr) << "no name before a choice";
  const struct {
    std::optional<std::u16string> answer;
    bool chosen;
    std::string name;
    std::u16string opened_in;  // the folder the dialog opened in
  } steps[] = {
      {std::nullopt, false, "", u""},
      {u"/下载/a.iso", true, "/\xCF\xC2\xD4\xD8/a.iso", u""},
      {std::nullopt, false, "/\xCF\xC2\xD4\xD8/a.iso", u"/下载"},
      {u"/b.iso", true, "/b.iso", u"/下载"},
  };
  for (const auto& step : steps) {
    core.adapter.answers.push_back(step.answer);
    EXPECT_EQ(core.dialogs.Show(kDialogAddress), step.chosen);
    EXPECT_EQ(core.adapter.dialogs_shown.back().folder, step.opened_in);
    EXPECT_EQ(core.adapter.dialogs_shown.back().title, u"选择要计算的文件");
    EXPECT_EQ(core.dialogs.NameIn(kDialog), step.name);
  }
  const std::unique_ptr<Value> name = Read(core.dialogs);
  ASSERT_NE(name, nullptr);
  const ReadText* read = name->TagAs<ReadText>();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->origin.control, kDialog);
  EXPECT_EQ(read->origin.property, Property::FileName);
  EXPECT_EQ(read->origin.path, std::nullopt) << "a name the user chose names the file its text names";
  EXPECT_FALSE(core.dialogs.Show(kTestForm.Address("input"))) << "no dialog";
}

TEST(DialogNames, TheFocusComesBackAndTheChoiceIsSaid) {
  CoreParts core;
  core.adapter.SetFocus(kFileRadio);
  core.adapter.answers.push_back(u"/home/user/下载/a.iso");
  core.dialogs.SetChooser([&](std::u16string_view) -> std::optional<std::u16string> {
    core.adapter.SetFocus(kCalculate);  // the dialog takes the focus while it shows
    return u"/home/user/下载/a.iso";
  });
  ASSERT_TRUE(core.dialogs.Show(kDialogAddress));
  EXPECT_EQ(core.adapter.Focused(kTestForm.window_id), kFileRadio);
  ASSERT_FALSE(core.adapter.announced.empty());
  EXPECT_EQ(core.adapter.announced.back(), u"已选择文件：a.iso，位于 /home/user/下载");
}

// A file dropped or given at start: the dialog shows nothing and its name
// stands for that very file, whatever its text would name.
TEST(DialogNames, AGivenFileAnswersTheNextDialogExactly) {
  CoreParts core;
  const std::filesystem::path exact = "/tmp/\xC4\xE3 not UTF-8.iso";
  {
    const DialogNames::Answer answer(core.dialogs, exact);
    EXPECT_FALSE(answer.taken());
    EXPECT_TRUE(core.dialogs.Show(kDialogAddress));
    EXPECT_TRUE(answer.taken());
  }
  EXPECT_TRUE(core.adapter.dialogs_shown.empty());
  const std::unique_ptr<Value> name = Read(core.dialogs);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->TagAs<ReadText>()->origin.path, exact);
  { const DialogNames::Answer unused(core.dialogs, "/never.iso"); }
  core.adapter.answers.push_back(std::nullopt);
  EXPECT_FALSE(core.dialogs.Show(kDialogAddress)) << "an answer not taken is gone with its scope";
  EXPECT_EQ(core.adapter.dialogs_shown.size(), 1u);
}

}  // namespace
}  // namespace corvane::testing
