#pragma once
// What the window scenarios share: steps a user takes, digests to compare
// with, and the table each file of scenarios fills. A table runs against
// each binding's real widgets (the Qt test program, the Windows one).

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "app/main_window_form.h"
#include "runtime/core/look.h"
#include "runtime/words/messages.h"
#include "runtime/md5/md5.h"
#include "runtime/text/cp936.h"
#include "runtime/text/unicode.h"
#include "tests/scenarios/window_driver.h"
#include "tests/scripted_files.h"

namespace corvane::testing {

using std::chrono_literals::operator""ms;

inline const std::u16string kEmptyDigest = u"d41d8cd98f00b204e9800998ecf8427e";
inline const std::u16string kAbcDigest = u"900150983cd24fb0d6963f7d28e17f72";

inline std::u16string Md5Hex(std::string_view bytes) {
  Md5 md5(Md5Cores().front());  // the reference core
  md5.Update(bytes);
  const std::string hex = ToHex(md5.Final());
  return std::u16string(hex.begin(), hex.end());
}

inline std::u16string Says(const char* utf8_message) { return cp936::ToUtf16(cp936::FromUtf8(utf8_message)); }

inline bool StartsWith(std::u16string_view text, std::u16string_view start) { return text.substr(0, start.size()) == start; }

inline std::u16string Calculate(WindowDriver& w) {
  w.Click("按钮1");
  return w.Text("编辑框2");
}

// Empties the box as the program would, before a new text is typed.
inline void ClearByProgram(WindowDriver& w, const char* edit) {
  w.core().WriteProperty(kMainWindowForm.Address(edit), Property::Content, -1, &EmptyText());
}

inline void ChooseFile(WindowDriver& w, const std::u16string& path) {
  w.AnswerDialog(path);
  w.Click("单选框2");
}

// A file of 24 MiB that takes 40 ms a read: a digest of it runs for a
// second, long enough to show progress and to be interrupted.
inline constexpr std::uint64_t kSlowSize = 24 << 20;

struct SlowDigest {
  std::atomic<int> reads{0};
  std::u16string seen_meanwhile;  // 编辑框2, when `during` ran
  bool failure_colour_meanwhile = false;
};

// `said_size`: what the system says the file holds.
inline void UseSlowFile(WindowDriver& w, SlowDigest& slow, std::uint64_t said_size = kSlowSize) {
  w.core().SetFileOpener([&slow, said_size](const std::filesystem::path&) -> OpenedFile {
    return std::make_unique<SlowFile>(kSlowSize, std::chrono::milliseconds(40), slow.reads, said_size);
  });
  ChooseFile(w, u"/scripted/slow file");
}

// Clicks 计算 and runs `during` while the digest runs.
inline void CalculateAndMeanwhile(WindowDriver& w, SlowDigest& slow, std::function<void()> during) {
  w.Meanwhile(300ms, [&w, &slow, during] {
    slow.seen_meanwhile = w.Text("编辑框2");
    slow.failure_colour_meanwhile = w.InFailureColour("编辑框2");
    during();
  });
  w.Click("按钮1");
}

inline void ExpectWasRunning(const SlowDigest& slow) {
  EXPECT_TRUE(StartsWith(slow.seen_meanwhile, Says(messages::kInProgress)))
      << "the digest was running, showing its progress";
  EXPECT_EQ(slow.seen_meanwhile.back(), u'%');
}

// ---- The scenarios

inline bool Mentions(std::u16string_view text, std::string_view utf8_part) {
  return text.find(unicode::Utf8ToUtf16(utf8_part)) != std::u16string_view::npos;
}

inline std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

inline const std::string kAbcHex = "900150983cd24fb0d6963f7d28e17f72";
inline const std::string kWrongHex = "0123456789abcdef0123456789abcdef";
inline constexpr std::uint32_t kGreen = look::kMatch, kRed = look::kMismatch, kGrey = look::kStale, kBlack = look::kText;

struct Scenario {
  const char* name;
  void (*run)(WindowDriver&);
  void (*prepare)(WindowDriver&) = nullptr;  // before the window loads, as a command line
  const char* not_on_qt = nullptr;           // why it cannot hold on the Qt binding
};
// What GoogleTest prints of a scenario: its name, not its bytes.
inline void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

// Runs a table of scenarios, one test each, as SUITE/Window.Scenario/NAME.
#ifdef _WIN32
#define CORVANE_SKIP_ON_QT(scenario)
#else
#define CORVANE_SKIP_ON_QT(scenario) \
  if ((scenario).not_on_qt) GTEST_SKIP() << (scenario).not_on_qt
#endif
#define CORVANE_SCENARIOS(SUITE, TABLE)                                                        \
  class SUITE : public ::testing::TestWithParam<::corvane::testing::Scenario> {};              \
  TEST_P(SUITE, Scenario) {                                                                    \
    CORVANE_SKIP_ON_QT(GetParam());                                                            \
    std::unique_ptr<WindowDriver> driver = MakeWindowDriver(GetParam().prepare);               \
    GetParam().run(*driver);                                                                   \
  }                                                                                            \
  INSTANTIATE_TEST_SUITE_P(Scenarios, SUITE, ::testing::ValuesIn(TABLE),                       \
                           [](const auto& info) { return std::string(info.param.name); })

// The window's events run until its run is over (its Stop button greys out).
// A window opened by a drop shows once the drop has been answered.
inline ListDriver& UntilOver(WindowDriver& w) {
  ListDriver* list = w.List();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while ((!list || list->ButtonEnabled(ListButton::Stop)) && std::chrono::steady_clock::now() < end) {
    w.RunPendingEvents();
    std::this_thread::sleep_for(10ms);
    list = w.List();
  }
  EXPECT_NE(list, nullptr) << "no list window";
  EXPECT_FALSE(list && list->ButtonEnabled(ListButton::Stop)) << "the run did not end";
  return *list;
}


}  // namespace corvane::testing
