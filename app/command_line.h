#pragma once
// The program's command line: FILEs opened at start as if they had been
// dropped on the window (what "Open With", "Send to" and the file managers'
// actions pass: one file to the main window, several or a folder to a list),
// and --help and --version.

#include <filesystem>
#include <string>
#include <vector>

namespace corvane {

struct CommandLine {
  enum class Action { Run, Help, Version, Mistake };
  Action action = Action::Run;
  std::vector<std::filesystem::path> files;  // as the system gave them, in its order
  std::string mistake;  // UTF-8: what is wrong, for the user
};

// `arguments` without the program's own name, as the system gives them
// (on Linux, bytes that need not be UTF-8).
CommandLine ParseCommandLine(const std::vector<std::filesystem::path>& arguments);

// UTF-8 texts for the user.
std::string UsageText();
std::string HelpText();
std::string VersionText();

}  // namespace corvane
