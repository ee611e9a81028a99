#pragma once
// The window's own menu: where the system may offer the program (Explorer's
// context menu, "Send to"), each to add or take back, saying which it is.
// Nothing is written until the user chooses.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "runtime/core/window_host.h"
#include "runtime/shell/integrations.h"

namespace corvane {

class WindowMenu {
 public:
  WindowMenu(WindowHost& host, Adapter& adapter, Run& run) : host_(host), adapter_(adapter), run_(run) {}
  // Where the system may offer the program (tests put their own here).
  void SetIntegrations(std::unique_ptr<Integrations> integrations) { integrations_ = std::move(integrations); }

  // Puts the offers, as they stand now, in the window's menu.
  void Offer(std::uint32_t window);
  // Present for this program: taken back; absent, or for another: added.
  void Chosen(std::uint32_t window, std::size_t item);

 private:
  WindowHost& host_;
  Adapter& adapter_;
  Run& run_;
  std::unique_ptr<Integrations> integrations_;
};

}  // namespace corvane
