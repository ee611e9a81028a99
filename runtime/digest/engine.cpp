#include "runtime/digest/engine.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "runtime/digest/read_input.h"

namespace corvane::digest {

namespace {

unsigned Processors() { return std::max(1u, std::thread::hardware_concurrency()); }

}  // namespace

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options)
    : options_(std::move(options)), most_workers_(options_.workers ? options_.workers : Processors()) {}

Engine::~Engine() {
  Cancel();
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

std::size_t Engine::Add(Job job) {
  std::lock_guard lock(mutex_);
  const std::size_t index = jobs_total_++;
  // A file by its path says its size only when it is opened.
  bytes_total_ += job.size().value_or(0);
  waiting_.push_back({index, std::move(job)});
  // Workers start as jobs need them, up to one per processor, and stay.
  if (idle_ < waiting_.size() && workers_.size() < most_workers_) workers_.emplace_back([this] { Work(); });
  if (idle_ > 0) work_.notify_one();
  return index;
}

std::vector<Result> Engine::TakeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(results_, {});
}

Progress Engine::progress() const {
  std::lock_guard lock(mutex_);
  // Done before total: a total read after can only have grown meanwhile.
  const std::uint64_t done = bytes_done_.load();
  return {done, bytes_total_.load(), jobs_done_, jobs_total_};
}

void Engine::Cancel() {
  {
    std::lock_guard lock(mutex_);
    cancelled_below_ = jobs_total_;
    for (Waiting& waiting : waiting_) results_.push_back({.index = waiting.index, .cancelled = true});
    jobs_done_ += waiting_.size();
    waiting_.clear();
  }
  turns_.Wake();
  finished_.notify_all();
}

bool Engine::Wait(std::chrono::milliseconds timeout) { return WaitUntilAtMost(0, timeout); }

bool Engine::WaitUntilAtMost(std::size_t unfinished, std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  wake_at_ = unfinished;
  const bool reached =
      finished_.wait_for(lock, timeout, [&] { return jobs_total_ - jobs_done_ <= unfinished; });
  wake_at_ = 0;
  return reached;
}

void Engine::Wait() {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return jobs_done_ == jobs_total_; });
}

void Engine::Work() {
  // The worker's own memory for reading, reused by every job it runs.
  ReadBuffer buffer;
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    work_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    --idle_;
    if (waiting_.empty()) return;
    Waiting waiting = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    Result result = Run(waiting, buffer);
    lock.lock();
    results_.push_back(std::move(result));
    // Wait() waits for the last job only, and a feeder for its mark: waking
    // either at every one of a million small jobs would cost more than
    // digesting them.
    ++jobs_done_;
    if (jobs_done_ == jobs_total_ || jobs_total_ - jobs_done_ == wake_at_) finished_.notify_all();
  }
}

Result Engine::Run(Waiting& waiting, ReadBuffer& buffer) {
  const std::size_t index = waiting.index;
  const auto stopped = [this, index] { return Cancelled(index); };
  const std::optional<std::uint64_t> size = waiting.job.size();
  std::uint64_t counted = size.value_or(0);
  Result result;
  // A job cancelled before its turn opens nothing.
  Disk disk;
  if (waiting.job.disk()) {
    disk = *waiting.job.disk();
  } else if (!stopped() && waiting.job.path() && options_.disk_of) {
    disk = options_.disk_of(*waiting.job.path());
  }
  if (stopped() || !turns_.Take(disk, stopped)) {
    result.cancelled = true;
  } else {
    const ReadingHooks hooks{
        .stopped = stopped,
        .read = [this](std::uint64_t n) { bytes_done_ += n; },
        .sized =
            [&](std::uint64_t said) {
              if (size) return;
              bytes_total_ += said;
              counted = said;
            },
    };
    result = RunJob(waiting.job, options_.open, buffer, hooks);
    turns_.Give(disk);
  }
  result.index = index;
  if (!result.cancelled) Settle(counted, result.bytes);
  return result;
}

// A job's share of both counts becomes what it read, or what it said it
// holds if it read less (cut short, or failed): the total first, so that
// an honest total is never seen below the bytes done.
void Engine::Settle(std::uint64_t counted, std::uint64_t read) {
  if (read > counted) bytes_total_ += read - counted;
  bytes_done_ += std::max(read, counted) - read;
}

Result DigestNow(Job job, const FileOpener& open) {
  ReadBuffer buffer;
  return RunJob(job, open, buffer, {});
}

}  // namespace corvane::digest
