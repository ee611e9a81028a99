#pragma once
// What runs: one handler at a time, each to its end, and the digest that
// runs inside it. A digest that ends within a moment shows nothing and lets
// nothing through; a longer one shows its progress a few times a second,
// takes no input but a cancel (Esc, the cancel button, closing the window)
// and runs the window's events meanwhile. What a digest needs read first
// (the lists beside a file) is read off the window's thread too. The run's
// flags live here and nowhere else.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "runtime/core/adapter.h"
#include "runtime/digest/engine.h"
#include "runtime/form.h"

namespace corvane {

// Why a handler could not finish.
enum class HandlerFailure { OutOfMemory, OutOfResources, Internal };

class Run {
 public:
  // Reads what the digest needs, off the window's thread, and gives the
  // job to digest; nothing once `stopped()` says the user stopped it.
  using Prepare = std::function<std::optional<digest::Job>(const std::function<bool()>& stopped)>;
  // Shows how far the digest has come: bytes done of what the input said.
  using ShowProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

  explicit Run(Adapter& adapter) : adapter_(adapter) {}

  // Runs `handler` for `window` to its end; why it could not, if it threw.
  std::optional<HandlerFailure> Dispatch(std::uint32_t window, Handler handler);
  // A handler runs (and in which window); a digest runs inside it.
  bool busy() const { return running_; }
  std::uint32_t window() const { return window_; }
  bool digesting() const { return digesting_; }

  // The user stops the digest that runs.
  void Cancel() { cancel_ = true; }
  // The user asks to close `window` while a handler runs: the digest stops
  // first, and the window closes once the handler is through.
  void CloseAfter(std::uint32_t window);
  // The window to close now that the handler is through, once.
  std::optional<std::uint32_t> TakeCloseAfter();

  // Prepares and runs one digest through the engine inside the running
  // handler, `size`: what the input says it holds. A digest stopped by the
  // user is a cancelled result.
  digest::Result Digest(const Prepare& prepare, std::uint64_t size, const ShowProgress& show);

 private:
  class Waiting;

  Adapter& adapter_;
  digest::Engine engine_;
  bool running_ = false;
  std::uint32_t window_ = 0;
  bool digesting_ = false;
  bool cancel_ = false;
  std::optional<std::uint32_t> close_after_;
};

}  // namespace corvane
