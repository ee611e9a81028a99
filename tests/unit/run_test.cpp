// The run: one handler at a time, to its end, and the digest inside it,
// quiet for a moment, then showing its progress with every input blocked
// but a cancel, until it ends or the user stops it.

#include "runtime/core/run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "runtime/hash/hasher.h"
#include "tests/fake_adapter.h"
#include "tests/scripted_files.h"
#include "tests/unit/core_test_form.h"

namespace corvane::testing {
namespace {

// The id of the window built from the test form; every Dispatch below names this window, and the
// run is expected to report it back while busy.
constexpr std::uint32_t kWindow = kTestForm.window_id;

// What runs inside the handler the run dispatches.
std::function<void()> inside;
// A free function that forwards to the global `inside`, so every test dispatches the same handler
// while swapping in lambdas that capture its own locals by reference.
void Inside() { inside(); }

// Each test gets a fresh adapter, run and progress record, since gtest builds the fixture anew per
// test.
class RunTest : public ::testing::Test {
 protected:
  // The window must exist before anything is dispatched to it; it is built from the shared test
  // form with an empty second argument.
  RunTest() { adapter_.BuildWindow(kTestForm, {}); }
  // `inside` is global and its lambdas capture this fixture and test locals by reference, so it is
  // cleared here to keep a stale lambda from being called after they are gone.
  ~RunTest() override { inside = nullptr; }

  // Digests `job` inside a handler, as the calculate button does.
  digest::Result DigestInside(std::function<std::optional<digest::Job>(const std::function<bool()>&)> prepare,
                              std::uint64_t size) {
    // Filled only if Digest returns inside the handler; if the handler throws, the
    // default-constructed result comes back.
    digest::Result result;
    inside = [&] {
      // Every progress call is recorded in order as (done, total), and each one checks that the
      // run still counts as digesting, so progress drawn after input is let through again fails
      // the test.
      result = run_.Digest(prepare, size, [&](std::uint64_t done, std::uint64_t total) {
        shown_.emplace_back(done, total);
        EXPECT_TRUE(run_.digesting()) << "progress shows only while input is blocked";
      });
    };
    // A handler that ends normally gives nullopt; any HandlerFailure here means Digest or the
    // preparation threw.
    EXPECT_EQ(run_.Dispatch(kWindow, Inside), std::nullopt);
    return result;
  }
  // A file of `size` bytes that takes 40 ms per read and counts its reads in `reads`; by the
  // comment at kSize below, 6 MiB takes six reads, so one read covers 1 MiB.
  static std::optional<digest::Job> Slow(std::uint64_t size, std::atomic<int>& reads) {
    return digest::Job::Opened(std::make_unique<SlowFile>(size, std::chrono::milliseconds(40), reads));
  }

  // Declared before run_ on purpose: members are built in declaration order, and run_ is built
  // with adapter_.
  FakeAdapter adapter_;
  corvane::Run run_{adapter_};
  // Every (done, total) pair the progress callback got, oldest first.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> shown_;
};

// Each case maps how the handler ended to what Dispatch reports: a normal return gives nullopt,
// bad_alloc gives OutOfMemory, a system_error of resource_unavailable_try_again gives
// OutOfResources, and a logic_error gives Internal.
TEST_F(RunTest, RunsAHandlerToItsEndAndSaysWhyItCouldNot) {
  const struct {
    std::function<void()> handler;
    std::optional<HandlerFailure> failure;
  } cases[] = {
      {[] {}, std::nullopt},
      {[] { throw std::bad_alloc(); }, HandlerFailure::OutOfMemory},
      {[] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); },
       HandlerFailure::OutOfResources},
      {[] { throw std::logic_error("bug"); }, HandlerFailure::Internal},
  };
  for (const auto& c : cases) {
    bool was_busy = false;
    inside = [&] {
      // Sampled from inside the handler, before it throws, so it shows the run's state during the
      // handler and not after it.
      was_busy = run_.busy() && run_.window() == kWindow;
      c.handler();
    };
    EXPECT_EQ(run_.Dispatch(kWindow, Inside), c.failure);
    EXPECT_TRUE(was_busy);
    // Checked on every case, so the next case's Dispatch also starts from an idle run.
    EXPECT_FALSE(run_.busy()) << "the run ends with its handler, however it ended";
  }
}

// A close asked for during a handler is held, and TakeCloseAfter hands it out once; a later
// handler that asks for nothing leaves nothing to take.
TEST_F(RunTest, AWindowAskedToCloseMeanwhileClosesOnceTheHandlerIsThrough) {
  inside = [&] { run_.CloseAfter(kWindow); };
  run_.Dispatch(kWindow, Inside);
  EXPECT_EQ(run_.TakeCloseAfter(), kWindow);
  EXPECT_EQ(run_.TakeCloseAfter(), std::nullopt) << "once";
  inside = [] {};
  run_.Dispatch(kWindow, Inside);
  EXPECT_EQ(run_.TakeCloseAfter(), std::nullopt);
}

// Three bytes from memory finish inside the quiet moment, so input is never blocked, the adapter
// never pumps events and no progress is shown.
TEST_F(RunTest, AQuickDigestShowsNothingAndBlocksNothing) {
  const digest::Result result =
      DigestInside([](const auto&) { return digest::Job::Bytes("abc"); }, 3);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.digests.at(Algorithm::Md5), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_TRUE(adapter_.blocks.empty());
  EXPECT_EQ(adapter_.events_run, 0);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(RunTest, ALongDigestShowsItsProgressAndBlocksInputUntilItEnds) {
  std::atomic<int> reads{0};
  // 6 << 20 is 6,291,456 bytes; at 40 ms a read that is about 240 ms, long enough to pass the
  // quiet moment.
  constexpr std::uint64_t kSize = 6 << 20;  // six reads of 40 ms
  bool blocked_meanwhile = false;
  // Runs each time the adapter pumps events during the digest; it records whether, at that moment,
  // the run is digesting and input has been blocked exactly once and not yet let through.
  adapter_.during_events = [&] { blocked_meanwhile = run_.digesting() && adapter_.blocks == std::vector{true}; };
  const digest::Result result = DigestInside([&](const auto&) { return Slow(kSize, reads); }, kSize);
  ASSERT_TRUE(result.ok());
  // The expected MD5 is taken directly over PatternBytes of the same size, which this test treats
  // as the bytes the slow file yields.
  EXPECT_EQ(result.digests.at(Algorithm::Md5), HexDigest(Algorithm::Md5, PatternBytes(kSize)));
  EXPECT_TRUE(blocked_meanwhile);
  // `blocks` logs each block (true) and unblock (false) in order, so exactly one pair means input
  // was blocked once for the whole digest.
  EXPECT_EQ(adapter_.blocks, (std::vector{true, false})) << "input blocked once, and let through again";
  EXPECT_FALSE(run_.digesting());
  ASSERT_FALSE(shown_.empty());
  EXPECT_EQ(shown_.front().second, kSize) << "progress counts against what the file said";
  // More than two event passes shows the window was serviced repeatedly while the digest ran.
  EXPECT_GT(adapter_.events_run, 2) << "the window kept answering";
}

// Three ways of stopping: a cancel, the window closing, and a close asked for; each must end the
// digest as cancelled.
TEST_F(RunTest, TheUserStopsALongDigestWithinAChunk) {
  const struct {
    const char* how;
    std::function<void(corvane::Run&, FakeAdapter&)> stop;
  } cases[] = {
      {"Esc or the cancel button", [](corvane::Run& run, FakeAdapter&) { run.Cancel(); }},
      {"the window closed", [](corvane::Run&, FakeAdapter& adapter) { adapter.CloseWindow(kWindow); }},
      {"a close asked for", [](corvane::Run& run, FakeAdapter&) { run.CloseAfter(kWindow); }},
  };
  for (const auto& c : cases) {
    // Rebuilt on every pass because the second case closes the window.
    adapter_.BuildWindow(kTestForm, {});
    std::atomic<int> reads{0};
    int read_when_stopped = -1;
    adapter_.during_events = [&] {
      // Stops once, on the first event pass after at least one read, and notes how many reads had
      // happened by then.
      if (read_when_stopped < 0 && reads > 0) {
        read_when_stopped = reads;
        c.stop(run_, adapter_);
      }
    };
    // 24 << 20 bytes is 24 reads of 40 ms, close to a second, so a digest that ignored the stop
    // would overrun the bound below by far.
    const digest::Result result = DigestInside([&](const auto&) { return Slow(24 << 20, reads); }, 24 << 20);
    EXPECT_TRUE(result.cancelled) << c.how;
    // At most two reads after the stop: the one under way and perhaps one more before the stop is
    // seen.
    EXPECT_LE(reads, read_when_stopped + 2) << "stopped before its next chunk or so: " << c.how;
    EXPECT_FALSE(run_.digesting()) << c.how;
    // Clears the close held by the third case, so it does not carry into the next pass.
    run_.TakeCloseAfter();
  }
}

// What is read before the digest (the lists beside a file) is read off the
// window's thread, and stops as the digest does.
TEST_F(RunTest, AStopWhileTheInputIsPreparedDigestsNothing) {
  // The preparation runs on another thread while the window's thread pumps events; the hook
  // cancels on every pass, and the preparation waits until its `stopped` callback reports it.
  std::atomic<bool> prepared_on_another_thread = false;
  const std::thread::id window_thread = std::this_thread::get_id();
  adapter_.during_events = [&] { run_.Cancel(); };
  std::atomic<int> reads{0};
  const digest::Result result = DigestInside(
      [&](const std::function<bool()>& stopped) -> std::optional<digest::Job> {
        // Compared with the id taken on the test's own thread, which is the one Dispatch runs on.
        prepared_on_another_thread = std::this_thread::get_id() != window_thread;
        while (!stopped()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return Slow(1 << 20, reads);
      },
      1 << 20);
  EXPECT_TRUE(prepared_on_another_thread);
  EXPECT_TRUE(result.cancelled);
  // The preparation returned a job after the stop, and a stopped run must drop it unread.
  EXPECT_EQ(reads, 0) << "the job it gave was never run";
  // Input was still blocked and let through again while the preparation waited.
  EXPECT_EQ(adapter_.blocks, (std::vector{true, false}));
}

// Memory that runs out while the lists are read fails the handler, as it
// would on the window's thread, instead of ending the program.
TEST_F(RunTest, WhatThePreparationThrowsFailsTheHandler) {
  inside = [&] {
    // The preparation throws on its own thread; the exception must reach the handler, so Dispatch
    // maps it like one thrown there, and the run must end up not digesting.
    run_.Digest([](const auto&) -> std::optional<digest::Job> { throw std::bad_alloc(); }, 3,
                [](std::uint64_t, std::uint64_t) {});
  };
  EXPECT_EQ(run_.Dispatch(kWindow, Inside), HandlerFailure::OutOfMemory);
  EXPECT_FALSE(run_.digesting());
}

}  // namespace
}  // namespace corvane::testing
