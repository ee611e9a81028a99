/*
 * Sets up and tears down the half of a window driver that every binding shares. Start makes a
 * fresh scratch folder and builds the runtime core over the binding's adapter. It wires the core's
 * file, save and exit hooks to the queued scripted answers, runs the scenario's prepare step, then
 * installs the counting runtime and loads the main window. Stop checks that each queued answer was
 * used, uninstalls the runtime and deletes the folder. Start must run before core(), WriteFile or
 * ScratchFolder are used.
 */
#include "tests/scenarios/window_driver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "app/entry.h"
#include "app/main_window_form.h"
#include "runtime/text/cp936.h"

namespace corvane::testing {

namespace fs = std::filesystem;

WindowDriver::~WindowDriver() = default;

void WindowDriver::Start(Adapter& adapter, void (*prepare)(WindowDriver&)) {
  // The serial keeps apart drivers made in one process; the clock count keeps apart separate runs.
  static std::atomic<int> serial{0};
  dir_ = fs::temp_directory_path() / ("corvane-scenario-" + std::to_string(serial++) + "-" +
                                      std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  fs::create_directories(dir_);
  core_ = std::make_unique<RuntimeCore>(ProgramForms(), adapter);
  // Each open-file dialog takes the next scripted answer in order; with none queued the scenario
  // fails, but the program is still given a cancel.
  core_->SetFileChooser([this](std::u16string_view) -> std::optional<std::u16string> {
    ++dialogs_shown_;
    if (answers_.empty()) {
      ADD_FAILURE() << "the file dialog opened unexpectedly";
      return std::nullopt;
    }
    std::optional<std::u16string> answer = std::move(answers_.front());
    answers_.pop_front();
    DialogTakesFocus();
    return answer;
  });
  core_->SetSaveChooser([this](const SaveQuestion& question) -> std::optional<std::filesystem::path> {
    save_asked_ = question;
    if (save_answers_.empty()) {
      ADD_FAILURE() << "the save dialog opened unexpectedly";
      return std::nullopt;
    }
    std::optional<std::filesystem::path> answer = std::move(save_answers_.front());
    save_answers_.pop_front();
    return answer;
  });
  core_->SetExit([](int status) { ADD_FAILURE() << "the program tried to exit with " << status; });
  if (prepare) prepare(*this);
  // counter_ holds a reference to installed_, so setting it here is what lets the handlers' calls
  // reach this core through the counter; prepare runs before this and goes to the core directly,
  // so its calls are not counted.
  installed_ = core_.get();
  InstallRuntime(&counter_);
  LoadWindow(kMainWindow.window);
}

void WindowDriver::Stop() {
  EXPECT_TRUE(answers_.empty()) << "the file dialog was not shown as often as scripted";
  EXPECT_TRUE(save_answers_.empty()) << "the save dialog was not shown as often as scripted";
  InstallRuntime(nullptr);
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

std::u16string WindowDriver::WriteFile(std::u16string_view name, std::string_view content) {
  const fs::path path = dir_ / fs::path(std::u16string(name));
  // The stream is binary, so the bytes of content are written as given, with no line-end
  // conversion.
  std::ofstream(path, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
  return path.u16string();
}

void WindowDriver::RunMessageLoop() { corvane::RunMessageLoop(0); }

std::u16string WindowDriver::DialogFileName() {
  // Straight from the core: this is no call of the program's handlers.
  Value* name = core().ReadProperty(kMainWindowForm.Address("通用对话框1"), Property::FileName, -1).value;
  const std::u16string text = name ? cp936::ToUtf16(name->data()) : std::u16string();
  // The value read from the core is handed back to it once its text is copied.
  if (name) core().ReleaseValue(name);
  return text;
}

}  // namespace corvane::testing
