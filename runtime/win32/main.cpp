// The Windows program: the wide command line is read, the runtime core is
// installed on the Win32 binding, the program's entry routine runs. A window
// program has no console: what the command line says shows in the window.
// Given one file, it may be one of several Explorer started for as many
// selected files: these gather in one program before any window opens.

#include <windows.h>
#include <shellapi.h>

#include <filesystem>
#include <vector>

#include "app/entry.h"
#include "app/start_up.h"
#include "runtime/core/runtime_core.h"
#include "runtime/files/absolute_path.h"
#include "runtime/win32/gather.h"
#include "runtime/win32/win32_adapter.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::filesystem::path> arguments;
  for (int i = 1; words && i < count; ++i) arguments.emplace_back(std::wstring(words[i]));
  LocalFree(words);
  corvane::CommandLine line = corvane::ParseCommandLine(arguments);
  if (line.action == corvane::CommandLine::Action::Run && line.files.size() == 1) {
    corvane::win32::Gathered gathered = corvane::win32::GatherStartFile(corvane::AbsolutePath(line.files.front()));
    if (gathered.handed_over) return 0;
    line.files = std::move(gathered.paths);
  }

  corvane::win32::Win32Adapter adapter;
  corvane::RuntimeCore runtime(corvane::ProgramForms(), adapter);
  std::wstring program(32768, L'\0');
  program.resize(GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size())));
  corvane::OfferProgram(runtime, program);
  corvane::GiveToWindow(line, runtime);
  corvane::InstallRuntime(&runtime);
  corvane::ProgramEntry();
  return 0;
}
