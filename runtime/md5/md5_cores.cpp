// The cores built in, and the one the program uses: the fast core wherever
// it runs, which is everywhere (it is plain C++). A core for one processor
// goes here, with the test that says whether this processor can run it.

#include "runtime/md5/md5_block.h"

namespace corvane {

namespace {

bool Always() { return true; }

constexpr Md5Core kCores[] = {
    {"reference", Md5BlocksReference, Always},
    {"fast", Md5BlocksFast, Always},
};

}  // namespace

std::span<const Md5Core> Md5Cores() { return kCores; }

const Md5Core& BestMd5Core() {
  // The last core that runs here is the fastest: they are listed slowest first.
  static const Md5Core& best = []() -> const Md5Core& {
    for (auto it = std::rbegin(kCores); it != std::rend(kCores); ++it)
      if (it->supported()) return *it;
    return kCores[0];
  }();
  return best;
}

}  // namespace corvane
