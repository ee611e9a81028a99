// Files dropped on the window or given at start: one file opened through
// the form's file choice, its dialog answered with the exact path, then
// calculated; several files or a folder in a list window of their own;
// what is no file here refused with a word.

#include "runtime/core/given_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "tests/unit/core_parts.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kWindow = kTestForm.window_id;

// The handlers of the test form, doing what the program's own do: the file
// choice shows its dialog; the calculation reads the name chosen.
struct Handlers {
  explicit Handlers(CoreParts& core) {
    on_file_mode = [&] { chosen = core.dialogs.Show(kDialogAddress); };
    on_calculate = [&] {
      std::unique_ptr<Value> name(core.dialogs.Read(kDialog));
      if (name && name->TagAs<ReadText>()) calculated = name->TagAs<ReadText>()->origin.path;
    };
  }
  bool chosen = false;
  std::optional<fs::path> calculated;  // the exact path of the name read
};

std::u16string Said(CoreParts& core) { return core.adapter.At(kResult).text; }

TEST(GivenFiles, ADroppedFileIsOpenedOnceTheDropIsAnswered) {
  CoreParts core;
  Handlers handlers(core);
  const fs::path file = "/tmp/\xC4\xE3 dropped.iso";  // not UTF-8: kept exactly
  core.given.Dropped(kWindow, {file});
  EXPECT_FALSE(handlers.chosen) << "not while the program that dropped it waits";
  core.adapter.RunPosted();
  EXPECT_TRUE(handlers.chosen);
  EXPECT_TRUE(core.adapter.Checked(kFileRadio)) << "through the form's file choice";
  EXPECT_EQ(handlers.calculated, file) << "then calculated, by its exact path";
  EXPECT_TRUE(core.adapter.dialogs_shown.empty()) << "no dialog shows";
}

TEST(GivenFiles, SeveralFilesOrAFolderOpenAListWindowOfTheirOwn) {
  const fs::path folder = fs::temp_directory_path();
  const struct {
    const char* what;
    std::function<void(CoreParts&)> give;
    std::u16string title;
  } cases[] = {
      {"two files dropped", [](CoreParts& c) { c.given.Dropped(kWindow, {"/a.iso", "/b.iso"}); }, u"a.iso 与 b.iso"},
      {"a folder dropped", [&](CoreParts& c) { c.given.Dropped(kWindow, {folder}); },
       folder.filename().u16string()},
      {"three files given at start",
       [&](CoreParts& c) {
         c.given.SetStartFiles({"/x/a", "/x/b", "/x/c"});
         c.given.Start(kWindow);
       },
       u"a 等 3 项"},
  };
  for (const auto& c : cases) {
    CoreParts core;
    Handlers handlers(core);
    c.give(core);
    core.adapter.RunPosted();
    ASSERT_EQ(core.adapter.lists.size(), 1u) << c.what;
    EXPECT_EQ(core.adapter.lists[0]->look.title, c.title) << c.what;
    EXPECT_FALSE(handlers.chosen) << c.what << ": the main window is left as it was";
    EXPECT_EQ(Said(core), u"") << c.what;
  }
}

TEST(GivenFiles, WhatIsNoFileHereIsRefusedWithAWord) {
  const struct {
    const char* what;
    std::function<void(CoreParts&)> give;
    std::u16string said;
  } cases[] = {
      {"another machine's file", [](CoreParts& c) { c.given.DroppedUris(kWindow, "file://server/a.iso\r\n"); },
       u"拖入的不是本机上的文件"},
      {"a name with a zero", [](CoreParts& c) { c.given.DroppedUris(kWindow, "file:///a%00b\n"); },
       u"拖入的文件名含有空字符，无法打开"},
  };
  for (const auto& c : cases) {
    CoreParts core;
    Handlers handlers(core);
    c.give(core);
    core.adapter.RunPosted();
    EXPECT_EQ(Said(core), c.said) << c.what;
    EXPECT_EQ(core.adapter.At(kResult).colour, 0x0000FFu) << c.what;
    EXPECT_FALSE(handlers.chosen) << c.what;
  }
}

TEST(GivenFiles, AFileGivenAtStartIsOpenedWithTheFocusOnTheVerdict) {
  CoreParts core;
  Handlers handlers(core);
  core.given.SetStartMessage("Corvane 1.0", false);
  core.given.SetStartFiles({"/tmp/given.iso"});
  core.given.Start(kWindow);
  EXPECT_EQ(handlers.calculated, fs::path("/tmp/given.iso"));
  EXPECT_EQ(core.adapter.Focused(kWindow), kResult);
  EXPECT_EQ(Said(core), u"Corvane 1.0");
  core.given.Start(kWindow);
  EXPECT_EQ(core.adapter.announced.size(), 0u) << "once, and no failure was said";
}

TEST(GivenFiles, ADropURIListGivesEachFilesExactBytes) {
  CoreParts core;
  Handlers handlers(core);
  core.given.DroppedUris(kWindow, "# a comment\r\nfile:///tmp/%C4%E3%20a.iso\r\n");
  core.adapter.RunPosted();
  EXPECT_EQ(handlers.calculated, fs::path("/tmp/\xC4\xE3 a.iso"));
}

// The main window takes no file while a handler runs; files for a window
// of their own do not wait for it.
TEST(GivenFiles, NoOneFileIsTakenWhileAHandlerRuns) {
  CoreParts core;
  Handlers handlers(core);
  on_cancel = [&] {
    core.given.Dropped(kWindow, {"/a.iso"});
    core.given.Dropped(kWindow, {"/a", "/b"});
  };
  core.host.Clicked(kCancel);
  core.adapter.RunPosted();
  EXPECT_FALSE(handlers.chosen);
  EXPECT_EQ(Said(core), u"");
  EXPECT_EQ(core.adapter.lists.size(), 1u);
}

}  // namespace
}  // namespace corvane::testing
