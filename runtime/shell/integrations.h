#pragma once
// Places outside the program where the user may ask the system to offer it,
// and take the offer back: on Windows, Explorer's context menu for every file
// and its "Send to" menu. Nothing is written until the user asks; each can
// be removed as completely as it was added. (Linux desktops are reached by
// the package's own files instead: there are none here.)

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace corvane {

// Whether an offer is there, and for this very program.
enum class Presence { Absent, Here, Elsewhere };

// Where the system may offer the program: Explorer's context menu, its
// "Send to" menu.
enum class Offer { ExplorerMenu, SendTo };

class Integrations {
 public:
  virtual ~Integrations() = default;
  virtual std::size_t count() const = 0;
  // Which offer it is (the words edge names it).
  virtual Offer What(std::size_t offer) const = 0;
  // The letter that chooses it in a menu from the keyboard (Windows' own
  // items of a window's menu take R, M, S, N, X and C).
  virtual char AccessKey(std::size_t offer) const = 0;
  virtual Presence State(std::size_t offer) const = 0;
  // Adds it for `program` (again, where it pointed at another); false when
  // the system refused.
  virtual bool Add(std::size_t offer) = 0;
  virtual bool Remove(std::size_t offer) = 0;
};

// The system's offers of the program at `program`.
std::unique_ptr<Integrations> SystemIntegrations(const std::filesystem::path& program);

}  // namespace corvane
