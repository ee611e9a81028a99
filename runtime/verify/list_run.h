#pragma once
// The run of a checksum list: the list read through the file layer, every
// entry it gives, each file it names read once on the digest engine (only
// in the algorithms the list names for it, however often it is listed) and
// each entry's status as a value. All of it happens on the run's own
// thread; a window (or a headless tool) polls from its own:
//
//   verify::ListRun run(list_path);
//   while (!run.Wait(std::chrono::milliseconds(100))) Show(run.progress(), run.counts());
//   for (std::uint32_t i : run.Order(RowOrder::ProblemsFirst)) Draw(run.row(i));
//   run.Cancel();  // at any moment: every file being read stops within one chunk
//
// The same run digests files given at once (a folder, several files
// dropped): each row one file, in the chosen algorithm, with nothing to
// compare against; when they are two, whether they are the same.
//
// Rows are there from Stage::Checking on, in the list's order, and never
// move; only their status, size and computed digest change (changes()
// counts the changes, so that a window redraws only when it moved). Knows
// no window and says nothing in words.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/check/listed_path.h"
#include "runtime/digest/engine.h"
#include "runtime/files/path_facts.h"
#include "runtime/verify/entry_table.h"
#include "runtime/verify/status.h"

namespace corvane::verify {

class ListRun {
 public:
  struct Options {
    unsigned workers = 0;  // files read at once; 0: one per processor
    FileOpener open = OpenFileSource;
    std::function<Disk(const std::filesystem::path&)> disk_of = digest::DiskToWaitFor;
    PathRules rules = kSystemPathRules;  // how the list's names are read
  };

  // Files given to be digested: absolute paths of files and folders.
  struct Given {
    std::vector<std::filesystem::path> paths;
    Algorithm algorithm = Algorithm::Md5;
  };

  // Starts reading the list at `list` (a path as the system gives it).
  explicit ListRun(std::filesystem::path list);
  ListRun(std::filesystem::path list, Options options);
  // Starts gathering and digesting the files given.
  ListRun(Given given, Options options);
  // Stops the run (as Cancel does) and returns once its thread has ended.
  ~ListRun();
  ListRun(const ListRun&) = delete;
  ListRun& operator=(const ListRun&) = delete;

  // Why the list itself could not be read; the run is then finished with
  // no rows.
  std::optional<FileError> list_error() const;
  // The folder the rows' names are relative to: the list's, or the one the
  // files given share (known from Stage::Checking on).
  std::filesystem::path folder() const;
  // Two files given, once both are read.
  std::optional<Comparison> comparison() const;

  std::size_t size() const;  // rows: none before Stage::Checking
  Row row(std::size_t index) const;
  // Every row's index, in that order: a snapshot of the statuses now.
  std::vector<std::uint32_t> Order(RowOrder order) const;
  Counts counts() const;
  Progress progress() const;
  std::uint64_t changes() const;

  // Stops the run: entries not yet checked become Cancelled; every file
  // being read stops before its next chunk.
  void Cancel();
  // Waits until the run has finished, or for `timeout`: whether it has.
  bool Wait(std::chrono::milliseconds timeout);
  void Wait();

 private:
  void Main();
  void Gather();
  bool FeedGiven(std::uint32_t index);
  void Compare();
  bool ReadList(std::string& bytes);
  void Tabulate(std::string_view bytes);
  void Group();
  void Check();
  bool Feed(std::uint32_t first);
  bool FoldersPassALink(const std::string& relative);
  void Drain();
  void Settle(std::uint32_t first, Status status, std::uint8_t reason = 0);
  void SetStatus(Entry& entry, Status status, std::uint8_t reason = 0);
  void Finish();

  const std::filesystem::path list_;  // empty for files given
  const std::optional<Given> given_;
  const Options options_;
  std::filesystem::path folder_;   // the list's, absolute
  std::string folder_text_;        // as the resolver takes it
  std::optional<std::filesystem::path> real_folder_;  // links resolved, for links out of it
  std::string known_inside_;       // a folder below it known to be reached through no link

  digest::Engine engine_;
  Blocks<std::uint32_t> job_entries_;  // each job's first entry
  std::size_t jobs_taken_ = 0;         // results drained

  mutable std::mutex mutex_;  // guards what follows
  std::condition_variable finished_;
  EntryTable table_;
  std::size_t rows_ = 0;  // rows shown: the table's once it is complete
  Counts counts_;
  Progress progress_;
  std::optional<FileError> list_error_;
  std::optional<Comparison> comparison_;
  std::uint64_t changes_ = 0;

  std::atomic<bool> cancel_{false};
  std::thread thread_;
};

}  // namespace corvane::verify
