#pragma once
// The digest engine: takes jobs (a file or bytes, the algorithms wanted)
// and digests them on a pool of workers, one per processor, each file read
// once and one at a time per spinning disk. Jobs finish in any order; the
// caller takes their results as they come (a window polls from its own
// thread), reads the progress at any moment, and may cancel. It knows no
// window and says nothing in words: results are values.
//
//   digest::Engine engine;
//   engine.Add(digest::Job::File(path, {Algorithm::Md5, Algorithm::Sha256}));
//   while (!engine.Wait(std::chrono::milliseconds(40))) Show(engine.progress());
//   for (const digest::Result& result : engine.TakeFinished()) ...

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/digest/disk_turns.h"
#include "runtime/digest/job.h"
#include "runtime/files/disk_kind.h"

namespace corvane::digest {

class ReadBuffer;

struct Progress {
  // Bytes read of every job, and what their inputs say they hold: a file's
  // size counts from its opening on. When a job ends, its shares of both
  // become one (what it read, or what it said if it read less), so that the
  // two meet once every job has ended uncancelled. Only a file that holds
  // more than it said, as those of /proc do, runs past its share, while it
  // is read.
  std::uint64_t bytes_done = 0;
  std::uint64_t bytes_total = 0;
  std::size_t jobs_done = 0;  // finished in any way: digested, failed or cancelled
  std::size_t jobs_total = 0;
};

class Engine {
 public:
  struct Options {
    unsigned workers = 0;  // jobs run at once; 0: one per processor
    FileOpener open = OpenFileSource;
    // The disk a file's reading waits for, if it spins.
    std::function<Disk(const std::filesystem::path&)> disk_of = DiskToWaitFor;
  };

  Engine();
  explicit Engine(Options options);
  // Cancels what is left, and returns once every worker has stopped.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Starts `job` as soon as a worker is free; its index, counted from 0 in
  // the order jobs are added, names its result.
  std::size_t Add(Job job);
  // The results of the jobs finished since the last call, in the order
  // they finished.
  std::vector<Result> TakeFinished();
  Progress progress() const;
  // Every job added so far ends: those waiting at once, those being read
  // before their next chunk. Jobs added later run.
  void Cancel();
  // Waits until every job added so far has finished, or for `timeout`:
  // whether they have.
  bool Wait(std::chrono::milliseconds timeout);
  void Wait();
  // Waits until at most `unfinished` of the jobs added so far are left, or
  // for `timeout`: whether they are. For the one caller that keeps the
  // workers fed a little ahead, so that a list of a million files is never
  // a million jobs waiting at once.
  bool WaitUntilAtMost(std::size_t unfinished, std::chrono::milliseconds timeout);

 private:
  struct Waiting {
    std::size_t index;
    Job job;
  };

  void Work();
  Result Run(Waiting& waiting, ReadBuffer& buffer);
  bool Cancelled(std::size_t index) const { return index < cancelled_below_.load(); }
  void Settle(std::uint64_t counted, std::uint64_t read);

  const Options options_;
  const unsigned most_workers_;
  DiskTurns turns_;

  mutable std::mutex mutex_;
  std::condition_variable work_;      // workers wait for jobs
  std::condition_variable finished_;  // Wait() waits for the last job
  std::deque<Waiting> waiting_;
  std::vector<Result> results_;
  std::vector<std::thread> workers_;
  unsigned idle_ = 0;  // workers waiting for a job
  std::size_t wake_at_ = 0;  // jobs left at which WaitUntilAtMost wants to wake
  bool stopping_ = false;
  std::size_t jobs_done_ = 0;
  std::size_t jobs_total_ = 0;

  std::atomic<std::size_t> cancelled_below_{0};
  std::atomic<std::uint64_t> bytes_done_{0};
  std::atomic<std::uint64_t> bytes_total_{0};
};

// One job at once, on the calling thread (and, for a large input, its
// algorithms' own): for a text, or a tool that digests one file.
Result DigestNow(Job job, const FileOpener& open = OpenFileSource);

}  // namespace corvane::digest
