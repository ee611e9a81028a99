// Files dropped on the window or given at start: opened through the form's
// file choice, its dialog answered with the exact path, then calculated;
// several files, a folder, or what is no file here refused with a word.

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

TEST(GivenFiles, WhatIsNoOneFileHereIsRefusedWithAWord) {
  const fs::path folder = fs::temp_directory_path();
  const struct {
    const char* what;
    std::function<void(CoreParts&)> give;
    std::u16string said;
  } cases[] = {
      {"two files", [](CoreParts& c) { c.given.Dropped(kWindow, {"/a", "/b"}); }, u"一次只能拖入一个文件"},
      {"a folder dropped", [&](CoreParts& c) { c.given.Dropped(kWindow, {folder}); }, u"拖入的是文件夹，请拖入一个文件"},
      {"a folder given at start",
       [&](CoreParts& c) {
         c.given.SetStartFile(folder);
         c.given.Start(kWindow);
       },
       u"命令行指定的是文件夹，请指定一个文件"},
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
  core.given.SetStartFile("/tmp/given.iso");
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

TEST(GivenFiles, NothingIsTakenWhileAHandlerRuns) {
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
}

}  // namespace
}  // namespace corvane::testing
