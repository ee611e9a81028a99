#include "runtime/files/posix/cut_guard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace corvane::cut_guard {

namespace {

// The handler reads the windows without a lock (none may be taken in a
// signal handler): a fixed table of atomics. A window is published by its
// end, then its start; a start of 0 is a free place.
struct Place {
  std::atomic<std::uintptr_t> begin{0};
  std::atomic<std::uintptr_t> end{0};
  std::atomic<bool> cut{false};
};

// Each reader keeps two or three windows: room for a pool of readers.
constexpr int kPlaces = 256;
Place places[kPlaces];
struct sigaction previous {};
std::uintptr_t page = 4096;  // asked when the handler is installed: sysconf is not for a handler

// Puts a private page of zeros over the page holding `address`.
bool ZeroPageAt(std::uintptr_t address) {
  void* at = reinterpret_cast<void*>(address & ~(page - 1));
  return ::mmap(at, page, PROT_READ, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) != MAP_FAILED;
}

// Hands a SIGBUS not ours to whoever had it before: a handler of the
// program (or a sanitizer's) is called; otherwise the signal's own action
// is put back and the signal raised again, to take effect as the handler
// returns (a fault would also strike again at the same instruction).
void PassOn(int signal, siginfo_t* info, void* context) {
  if (previous.sa_flags & SA_SIGINFO) {
    if (previous.sa_sigaction != nullptr) previous.sa_sigaction(signal, info, context);
    return;
  }
  if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(signal);
    return;
  }
  // An ignored fault would only strike again, forever: it ends the program.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  ::sigemptyset(&fallback.sa_mask);
  ::sigaction(signal, &fallback, nullptr);
  ::raise(signal);
}

void OnBusError(int signal, siginfo_t* info, void* context) {
  // Only a fault the system raised has an address; a SIGBUS sent by a
  // program (si_code <= 0) is never ours.
  if (info != nullptr && info->si_code > 0) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Place& place : places) {
      const std::uintptr_t begin = place.begin.load(std::memory_order_acquire);
      if (begin == 0 || address < begin || address >= place.end.load(std::memory_order_relaxed)) continue;
      if (!ZeroPageAt(address)) break;
      place.cut.store(true, std::memory_order_release);
      return;
    }
  }
  PassOn(signal, info, context);
}

void Install() {
  page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  struct sigaction action {};
  action.sa_sigaction = OnBusError;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  ::sigemptyset(&action.sa_mask);
  ::sigaction(SIGBUS, &action, &previous);
}

}  // namespace

int Guard(const void* begin, std::size_t length) {
  static std::once_flag installed;
  std::call_once(installed, Install);
  const auto start = reinterpret_cast<std::uintptr_t>(begin);
  for (int i = 0; i < kPlaces; ++i) {
    Place& place = places[i];
    std::uintptr_t free = 0;
    // Claimed by a start no address has (1), then published whole.
    if (!place.begin.compare_exchange_strong(free, 1, std::memory_order_acquire)) continue;
    place.cut.store(false, std::memory_order_relaxed);
    place.end.store(start + length, std::memory_order_relaxed);
    place.begin.store(start, std::memory_order_release);
    return i;
  }
  return -1;
}

bool Cut(int handle) { return places[handle].cut.load(std::memory_order_acquire); }

void Release(int handle) {
  // The end first: a place claimed again is never read with this window's end.
  places[handle].end.store(0, std::memory_order_relaxed);
  places[handle].begin.store(0, std::memory_order_release);
}

}  // namespace corvane::cut_guard
