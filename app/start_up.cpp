#include "app/start_up.h"

#include <cstdio>
#include <filesystem>

#include "runtime/files/absolute_path.h"
#include "runtime/shell/integrations.h"

namespace corvane {

namespace {

// One line, for the window's one-line box.
std::string OneLine(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  for (char& c : text) c = c == '\n' ? ' ' : c;
  return text;
}

}  // namespace

void OfferProgram(StartRequests& runtime, const std::filesystem::path& program) {
  runtime.SetIntegrations(SystemIntegrations(program));
}

std::optional<int> AnswerOnConsole(const CommandLine& line) {
  switch (line.action) {
    case CommandLine::Action::Run: return std::nullopt;
    case CommandLine::Action::Help: std::fputs(HelpText().c_str(), stdout); return 0;
    case CommandLine::Action::Version: std::fputs(VersionText().c_str(), stdout); return 0;
    case CommandLine::Action::Mistake:
      std::fprintf(stderr, "corvane：%s\n%s", line.mistake.c_str(), UsageText().c_str());
      return 2;
  }
  return std::nullopt;
}

void GiveToWindow(const CommandLine& line, StartRequests& runtime) {
  switch (line.action) {
    case CommandLine::Action::Run:
      if (!line.files.empty()) {
        std::vector<std::filesystem::path> paths;
        for (const std::filesystem::path& file : line.files) paths.push_back(AbsolutePath(file));
        runtime.SetStartFiles(std::move(paths));
      }
      break;
    case CommandLine::Action::Help: runtime.SetStartMessage(OneLine(UsageText()), false); break;
    case CommandLine::Action::Version: runtime.SetStartMessage(OneLine(VersionText()), false); break;
    case CommandLine::Action::Mistake: runtime.SetStartMessage(line.mistake + "。" + OneLine(UsageText()), true); break;
  }
}

}  // namespace corvane
