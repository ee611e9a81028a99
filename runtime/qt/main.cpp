// The Linux program: the command line is read, Qt loads, the runtime core
// is installed on the Qt binding, the program's entry routine runs.

#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/entry.h"
#include "app/start_up.h"
#include "runtime/qt/file_dialog.h"
#include "runtime/qt/qt_adapter.h"
#include "runtime/core/runtime_core.h"
#include "runtime/words/messages.h"

namespace {

bool HasDisplay() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM");
}

// The arguments' exact bytes: a file's name need not be UTF-8.
corvane::CommandLine ReadCommandLine(int argc, char** argv) {
  std::vector<std::filesystem::path> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return corvane::ParseCommandLine(arguments);
}

}  // namespace

int main(int argc, char** argv) {
  const corvane::CommandLine line = ReadCommandLine(argc, argv);
  if (const auto status = corvane::AnswerOnConsole(line)) return *status;
  if (!HasDisplay()) {
    std::fputs(corvane::messages::kNoDisplay, stderr);
    return 1;
  }
  int qt_argc = 1;
  char* qt_argv[] = {argv[0], nullptr};
  QApplication application(qt_argc, qt_argv);
  // The installed icon, for the title bar and the task bar; none when run from the build.
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.corvane.Corvane")));
  QApplication::setDesktopFileName(QStringLiteral("org.corvane.Corvane"));
  QApplication::setApplicationName(QStringLiteral("org.corvane.Corvane"));  // the window class: the desktop id
  QApplication::setApplicationDisplayName(QStringLiteral("Corvane"));
  corvane::qt::LoadChineseTranslations();
  corvane::qt::QtAdapter adapter;
  corvane::RuntimeCore runtime(corvane::ProgramForms(), adapter);
  std::error_code unknown;
  corvane::OfferProgram(runtime, std::filesystem::read_symlink("/proc/self/exe", unknown));
  corvane::GiveToWindow(line, runtime);
  corvane::InstallRuntime(&runtime);
  corvane::ProgramEntry();
  return 0;
}
