#include "runtime/core/run.h"

#include <atomic>
#include <exception>
#include <condition_variable>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace corvane {

namespace {

using Clock = std::chrono::steady_clock;

// A digest that ends within this time shows nothing and lets nothing through.
constexpr auto kQuiet = std::chrono::milliseconds(100);
// The window's events run often, so that a cancel is taken at once and the
// window repaints; its progress changes a few times a second at most. Each
// change is news to a screen reader: a flood of them (one each 40 ms) fills
// its queue until it drops whatever comes next, the verdict included.
constexpr auto kRunEvents = std::chrono::milliseconds(40);
constexpr auto kRewrite = std::chrono::milliseconds(300);

// What is read before the digest, on a thread of its own. What it throws
// (memory running out) is thrown again on the window's thread, where the
// handler's run says why it could not finish.
class Preparing {
 public:
  explicit Preparing(const Run::Prepare& prepare)
      : thread_([this, &prepare] {
          std::optional<digest::Job> job;
          std::exception_ptr failure;
          try {
            job = prepare([this] { return stopped_.load(); });
          } catch (...) {
            failure = std::current_exception();
          }
          std::lock_guard lock(mutex_);
          job_ = std::move(job);
          failure_ = failure;
          done_ = true;
          ready_.notify_all();
        }) {}
  ~Preparing() { thread_.join(); }
  void Stop() { stopped_ = true; }
  bool Wait(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return ready_.wait_for(lock, timeout, [this] { return done_; });
  }
  // Once it is done: the job, unless it was stopped.
  std::optional<digest::Job> Take() {
    if (failure_) std::rethrow_exception(failure_);
    return stopped_ ? std::nullopt : std::move(job_);
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::atomic<bool> stopped_{false};
  bool done_ = false;
  std::optional<digest::Job> job_;
  std::exception_ptr failure_;
  std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace

// The waits of one digest: quiet for its first moment, then the window's
// events run between waits, with the progress shown and every input
// blocked but a cancel, until the digest ends.
class Run::Waiting {
 public:
  Waiting(Run& run, const ShowProgress& show) : run_(run), show_(show), start_(Clock::now()) {}
  ~Waiting() {
    if (!began_) return;
    run_.adapter_.BlockInput(false);
    run_.digesting_ = false;
    run_.cancel_ = false;
  }

  // Waits until `finished(timeout)` says it is, calling `stop()` once the
  // user stops it (and still waiting for it to end).
  void For(const std::function<bool(std::chrono::milliseconds)>& finished, const std::function<void()>& stop,
           const std::function<std::pair<std::uint64_t, std::uint64_t>()>& progress) {
    if (!began_) {
      const auto quiet = kQuiet - (Clock::now() - start_);
      if (finished(std::chrono::duration_cast<std::chrono::milliseconds>(std::max(quiet, Clock::duration::zero()))))
        return;
      Begin();
    }
    bool stopped = false;
    do {
      const auto [done, total] = progress();
      if (Clock::now() - rewritten_ >= kRewrite && (done != shown_.first || total != shown_.second)) Show(done, total);
      run_.adapter_.RunPendingEvents();
      if (!stopped && (run_.cancel_ || !run_.adapter_.IsOpen(run_.window_))) {
        stop();
        stopped = true;
      }
    } while (!finished(kRunEvents));
  }

 private:
  void Begin() {
    began_ = true;
    run_.digesting_ = true;
    run_.cancel_ = false;
    run_.adapter_.BlockInput(true);
  }
  void Show(std::uint64_t done, std::uint64_t total) {
    show_(done, total);
    shown_ = {done, total};
    rewritten_ = Clock::now();
  }

  Run& run_;
  const ShowProgress& show_;
  Clock::time_point start_;
  Clock::time_point rewritten_{};
  std::pair<std::uint64_t, std::uint64_t> shown_{~0ull, ~0ull};
  bool began_ = false;
};

std::optional<HandlerFailure> Run::Dispatch(std::uint32_t window, Handler handler) {
  running_ = true;
  window_ = window;
  std::optional<HandlerFailure> failure;
  try {
    handler();
  } catch (const std::bad_alloc&) {
    failure = HandlerFailure::OutOfMemory;
  } catch (const std::system_error&) {
    failure = HandlerFailure::OutOfResources;
  } catch (...) {
    failure = HandlerFailure::Internal;
  }
  running_ = false;
  return failure;
}

void Run::CloseAfter(std::uint32_t window) {
  cancel_ = true;
  close_after_ = window;
}

std::optional<std::uint32_t> Run::TakeCloseAfter() { return std::exchange(close_after_, std::nullopt); }

digest::Result Run::Digest(const Prepare& prepare, std::uint64_t size, const ShowProgress& show) {
  Waiting waiting(*this, show);
  std::optional<digest::Job> job;
  {
    Preparing preparing(prepare);
    waiting.For([&](std::chrono::milliseconds timeout) { return preparing.Wait(timeout); },
                [&] { preparing.Stop(); }, [size] { return std::pair<std::uint64_t, std::uint64_t>(0, size); });
    job = preparing.Take();
  }
  if (!job) return {.cancelled = true};
  // The engine counts every job it ran: this one's share is what it adds.
  const digest::Progress before = engine_.progress();
  const std::size_t index = engine_.Add(std::move(*job));
  waiting.For([&](std::chrono::milliseconds timeout) { return engine_.Wait(timeout); }, [&] { engine_.Cancel(); },
              [&] {
                const digest::Progress now = engine_.progress();
                return std::pair(now.bytes_done - before.bytes_done, now.bytes_total - before.bytes_total);
              });
  for (digest::Result& result : engine_.TakeFinished())
    if (result.index == index) return std::move(result);
  return {.index = index, .cancelled = true};
}

}  // namespace corvane
