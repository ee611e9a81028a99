// On Linux the package offers the program to every desktop (its desktop
// entry, the file managers' actions): the program itself offers nothing.

#include "runtime/shell/integrations.h"

namespace corvane {

namespace {

class NoIntegrations final : public Integrations {
 public:
  std::size_t count() const override { return 0; }
  Offer What(std::size_t) const override { return Offer::ExplorerMenu; }
  char AccessKey(std::size_t) const override { return 0; }
  Presence State(std::size_t) const override { return Presence::Absent; }
  bool Add(std::size_t) override { return false; }
  bool Remove(std::size_t) override { return false; }
};

}  // namespace

std::unique_ptr<Integrations> SystemIntegrations(const std::filesystem::path&) {
  return std::make_unique<NoIntegrations>();
}

}  // namespace corvane
