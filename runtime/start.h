#pragma once
// What the program asks of the runtime at start, before its window loads:
// a file to open once it has, a message to show there, and where the system
// may offer the program (on the user's request, from the window's menu).
// The runtime core implements it; the program's start-up code sees only this.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace corvane {

class Integrations;  // runtime/shell/integrations.h

class StartRequests {
 public:
  virtual ~StartRequests() = default;
  // Opened as if they had been dropped on the window together. `paths` are
  // absolute.
  virtual void SetStartFiles(std::vector<std::filesystem::path> paths) = 0;
  // UTF-8; a mistake at start is a failure.
  virtual void SetStartMessage(std::string utf8, bool failure) = 0;
  virtual void SetIntegrations(std::unique_ptr<Integrations> integrations) = 0;
};

}  // namespace corvane
