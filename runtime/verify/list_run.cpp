#include "runtime/verify/list_run.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "runtime/digest/read_input.h"
#include "runtime/files/absolute_path.h"
#include "runtime/files/path_facts.h"
#include "runtime/text/cp936.h"
#include "runtime/verify/first_difference.h"
#include "runtime/verify/given_set.h"
#include "runtime/text/path_text.h"

namespace corvane::verify {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Jobs the engine holds ahead of its workers: enough that they never wait
// for the run's thread between two polls, few enough that a list of a
// million files never makes a million jobs at once.
constexpr std::size_t kAhead = 4096;
// A chunk of the list read at a time.
constexpr std::size_t kListChunk = 1 << 20;

// A path as the resolver takes it: the system's bytes on POSIX (a folder
// whose name is not UTF-8 is still that folder), UTF-8 on Windows.
std::string TextOf(const fs::path& path) {
#ifdef _WIN32
  return PathUtf8(path);
#else
  return path.native();
#endif
}

fs::path PathFromText(std::string text, PathRules rules) {
#ifdef _WIN32
  (void)rules;
  return PathOf(text);
#else
  // Windows' rules asked on POSIX (as the tests do): its separators are ours.
  if (rules == PathRules::Windows) std::replace(text.begin(), text.end(), '\\', '/');
  return fs::path(std::move(text));
#endif
}

// Whether `path` lies in `folder` (both absolute, links resolved).
bool Under(const fs::path& path, const fs::path& folder) {
  auto comparable = [](const fs::path& p) {
    std::string text = TextOf(p.lexically_normal());
#ifdef _WIN32
    std::replace(text.begin(), text.end(), '\\', '/');
    text = LowerAscii(text);
#endif
    return text;
  };
  std::string inside = comparable(folder);
  if (!inside.empty() && inside.back() != '/') inside += '/';
  return comparable(path).starts_with(inside);
}

std::uint8_t ReasonOf(FileError error) { return static_cast<std::uint8_t>(error); }

}  // namespace

ListRun::ListRun(fs::path list) : ListRun(std::move(list), Options{}) {}

ListRun::ListRun(fs::path list, Options options)
    : list_(AbsolutePath(list)),
      options_(std::move(options)),
      engine_({.workers = options_.workers, .open = options_.open, .disk_of = options_.disk_of}) {
  folder_ = list_.parent_path();
  folder_text_ = TextOf(folder_);
  thread_ = std::thread([this] { Main(); });
}

ListRun::ListRun(Given given, Options options)
    : given_(std::move(given)),
      options_(std::move(options)),
      engine_({.workers = options_.workers, .open = options_.open, .disk_of = options_.disk_of}) {
  thread_ = std::thread([this] { Main(); });
}

ListRun::~ListRun() {
  Cancel();
  thread_.join();
}

void ListRun::Main() {
  if (given_) {
    Gather();
    if (!cancel_) Check();
    if (!cancel_) Compare();
    return Finish();
  }
  std::string bytes;
  if (ReadList(bytes)) {
    Tabulate(bytes);
    std::string().swap(bytes);  // the list's bytes go before its files are read
    if (!cancel_) {
      Group();
      Check();
    }
  }
  Finish();
}

// The list through the file layer: a FIFO or a device named as a list is
// refused there, unopened, and one that changes while it is read is no list.
bool ListRun::ReadList(std::string& bytes) {
  auto fail = [&](FileError error) {
    std::lock_guard lock(mutex_);
    list_error_ = error;
    return false;
  };
  OpenedFile opened = options_.open(list_);
  if (const FileError* error = std::get_if<FileError>(&opened)) return fail(*error);
  FileSource& file = *std::get<std::unique_ptr<FileSource>>(opened);
  bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), std::uint64_t{1} << 32)) + kListChunk);
  std::size_t read = 0;
  for (;;) {
    if (cancel_) return false;
    if (bytes.size() < read + kListChunk) bytes.resize(read + kListChunk);
    const std::int64_t n =
        file.Read(read, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()) + read, kListChunk));
    if (n < 0) return fail(FileError::ReadError);
    if (n == 0) break;
    read += static_cast<std::size_t>(n);
  }
  bytes.resize(read);
  if (!file.Unchanged()) return fail(FileError::ChangedWhileRead);
  return true;
}

// Every entry into the table. No row is shown yet, so nothing else reads it.
void ListRun::Tabulate(std::string_view bytes) {
  ReadWholeList(bytes, PathUtf8(list_.filename()), [this](ListEntry&& entry) {
    table_.Add(entry);
    return !cancel_;
  });
}

// The files given, each a row in the names' order; what is never to be
// read is settled at once.
void ListRun::Gather() {
  GivenSet set = GatherGiven(given_->paths, &cancel_);
  for (const WalkedFile& file : set.files) {
    const std::string name = GivenName(file.relative);
    if (file.skip == WalkedFile::Skip::None) {
      table_.AddGiven(name, given_->algorithm, file.size, Status::Pending);
    } else if (file.skip == WalkedFile::Skip::Unlisted) {
      const FileError error = file.error.value_or(FileError::ReadError);
      table_.AddGiven(name, given_->algorithm, std::nullopt,
                      error == FileError::NotFound ? Status::Missing : Status::Unreadable, ReasonOf(error));
    } else {
      table_.AddGiven(name, given_->algorithm, std::nullopt, Status::Skipped, static_cast<std::uint8_t>(file.skip));
    }
  }
  std::lock_guard lock(mutex_);
  folder_ = std::move(set.folder);
  for (std::uint32_t i = 0; i < table_.size(); ++i) {
    const Entry& entry = table_[i];
    ++counts_.by_status[static_cast<std::size_t>(entry.status)];
    if (entry.status == Status::Pending) {
      ++progress_.files_total;
      ++counts_.files_present;
    } else {
      ++progress_.entries_done;
    }
  }
  counts_.entries = table_.size();
  progress_.entries_total = table_.size();
  progress_.stage = Stage::Checking;
  rows_ = table_.size();
  ++changes_;
}

// A file given, looked at already: its job.
bool ListRun::FeedGiven(std::uint32_t index) {
  Entry& entry = table_[index];
  job_entries_.push_back(index);
  digest::Job job = digest::Job::File(folder_ / GivenPath(table_.name(entry)), {given_->algorithm}).Sized(entry.size);
  if (entry.size <= digest::kChunk) job = std::move(job).OnDisk(Disk{});
  engine_.Add(std::move(job));
  return true;
}

// Two files given and read (beside what was skipped): the same, or where they part.
void ListRun::Compare() {
  std::vector<Row> files;
  for (std::size_t i = 0; i < rows_ && files.size() <= 2; ++i)
    if (table_[i].status != Status::Skipped) files.push_back(table_.RowOf(i));
  if (files.size() != 2) return;
  const Row& a = files[0];
  const Row& b = files[1];
  if (a.status != Status::Computed || b.status != Status::Computed) return;
  Comparison comparison;
  comparison.identical = a.size == b.size && a.computed == b.computed;
  if (!comparison.identical && a.size <= kSideBySideLimit && b.size <= kSideBySideLimit)
    comparison.first_difference =
        FirstDifference(options_.open, folder_ / GivenPath(a.name), folder_ / GivenPath(b.name), cancel_);
  std::lock_guard lock(mutex_);
  comparison_ = comparison;
  ++changes_;
}

// Which entries name the same file (read once for all of them), which name
// the list itself, and which are refused; then the rows are shown.
void ListRun::Group() {
  const std::size_t count = table_.size();
  const std::string list_key = ResolveListed(folder_text_, TextOf(list_.filename()), options_.rules).key;
  const std::size_t list_hash = std::hash<std::string_view>{}(list_key);
  std::vector<std::pair<std::size_t, std::uint32_t>> keys;  // the key's hash, the entry
  for (std::uint32_t i = 0; i < count; ++i) {
    Entry& entry = table_[i];
    if (entry.status != Status::Pending) continue;
    const ListedPath resolved = ResolveListed(folder_text_, table_.name(entry), options_.rules);
    if (resolved.refused) {
      entry.status = Status::Refused;
      entry.reason = static_cast<std::uint8_t>(*resolved.refused);
      continue;
    }
    if (resolved.outside) entry.flags |= Entry::kOutside;
    keys.emplace_back(std::hash<std::string_view>{}(resolved.key), i);
  }
  std::sort(keys.begin(), keys.end());
  auto key_of = [&](std::uint32_t i) { return ResolveListed(folder_text_, table_.name(table_[i]), options_.rules).key; };
  for (std::size_t start = 0; start < keys.size();) {
    std::size_t end = start + 1;
    while (end < keys.size() && keys[end].first == keys[start].first) ++end;
    // Entries of one hash, in the list's order; almost always one file.
    std::vector<std::pair<std::string, std::uint32_t>> same;
    for (std::size_t k = start; k < end; ++k) same.emplace_back(end - start > 1 ? key_of(keys[k].second) : "", keys[k].second);
    for (std::size_t a = 0; a < same.size(); ++a) {
      const std::uint32_t first = same[a].second;
      if (table_[first].next_same != kNoEntry || table_[first].Has(Entry::kFirst)) continue;
      bool taken = false;
      for (std::size_t b = 0; b < a && !taken; ++b) taken = same[b].first == same[a].first;
      if (taken) continue;  // linked below its file's first entry
      table_[first].flags |= Entry::kFirst;
      std::uint32_t last = first;
      for (std::size_t b = a + 1; b < same.size(); ++b) {
        if (same[b].first != same[a].first) continue;
        table_[last].next_same = same[b].second;
        last = same[b].second;
      }
      const bool itself =
          keys[start].first == list_hash && (end - start > 1 ? same[a].first : key_of(first)) == list_key;
      if (itself)
        for (std::uint32_t i = first; i != kNoEntry; i = table_[i].next_same) table_[i].status = Status::ListItself;
    }
    start = end;
  }
  std::lock_guard lock(mutex_);
  for (std::uint32_t i = 0; i < count; ++i) {
    const Entry& entry = table_[i];
    ++counts_.by_status[static_cast<std::size_t>(entry.status)];
    if (entry.status != Status::Pending) ++progress_.entries_done;
    if (entry.Has(Entry::kOutside)) ++counts_.outside;
    if (entry.Has(Entry::kFirst) && entry.status == Status::Pending) ++progress_.files_total;
  }
  counts_.entries = count;
  progress_.entries_total = count;
  progress_.stage = Stage::Checking;
  rows_ = count;
  ++changes_;
}

void ListRun::Check() {
  const std::size_t count = table_.size();
  std::size_t next = 0;
  while (next < count && !cancel_) {
    while (next < count && !cancel_ && job_entries_.size() - jobs_taken_ < kAhead) {
      const Entry& entry = table_[next];
      if (entry.Has(Entry::kFirst) && entry.status == Status::Pending)
        given_ ? FeedGiven(static_cast<std::uint32_t>(next)) : Feed(static_cast<std::uint32_t>(next));
      ++next;
    }
    if (next < count && !cancel_) engine_.WaitUntilAtMost(kAhead / 2, 50ms);
    Drain();
  }
  while (!cancel_ && !engine_.Wait(50ms)) Drain();
  // A job added just as a cancel came is cancelled too.
  if (cancel_) engine_.Cancel();
  engine_.Wait();
  Drain();
}

// One file, looked at before it is read: a file that is not there, a
// folder, a device, a FIFO or a socket is settled without being opened; a
// link out of the list's folder is marked. Then its job, with every
// algorithm its entries name.
bool ListRun::Feed(std::uint32_t first) {
  const Entry& entry = table_[first];
  const std::string_view name = table_.name(entry);
  const ListedPath resolved = ResolveListed(folder_text_, name, options_.rules);
  struct Candidate {
    std::string path;
    std::string relative;
  };
  std::vector<Candidate> candidates = {{resolved.path, resolved.relative}};
  if (options_.rules == PathRules::Posix) {
    // A name may hold a backslash on Linux, and be GBK bytes on its disk.
    if (name.find('\\') != std::string_view::npos) {
      const ListedPath literal = ResolveListed(folder_text_, name, options_.rules, false);
      candidates.push_back({literal.path, literal.relative});
    }
    // Any name beyond ASCII: a list written in UTF-16 or UTF-8 may name a
    // file unpacked from an old zip with its GBK bytes as its name.
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii && !resolved.outside) {
      const std::string relative = cp936::FromUtf8(resolved.relative);
      candidates.push_back({TextOf(folder_ / fs::path(relative)), relative});
    }
  }
  PathFacts facts;
  const Candidate* chosen = nullptr;
  for (const Candidate& candidate : candidates) {
    facts = LookAt(PathFromText(candidate.path, options_.rules));
    if (facts.kind != PathFacts::Kind::Missing || facts.error) {
      chosen = &candidate;
      break;
    }
  }
  if (!chosen) {
    Settle(first, Status::Missing, ReasonOf(FileError::NotFound));
    return false;
  }
  fs::path path = PathFromText(chosen->path, options_.rules);
  bool through_link = false;
  if (!resolved.outside && (facts.kind == PathFacts::Kind::Link || FoldersPassALink(chosen->relative))) {
    if (!real_folder_) real_folder_ = RealPath(folder_).value_or(folder_);
    const std::optional<fs::path> real = RealPath(path);
    if (!real) {
      Settle(first, Status::Missing, ReasonOf(FileError::NotFound));  // a link to nothing
      return false;
    }
    through_link = !Under(*real, *real_folder_);
    if (facts.kind == PathFacts::Kind::Link) facts = LookAt(*real);
  } else if (facts.kind == PathFacts::Kind::Link) {
    facts = LookAt(RealPath(path).value_or(path));
  }
  if (through_link) {
    std::lock_guard lock(mutex_);
    for (std::uint32_t i = first; i != kNoEntry; i = table_[i].next_same) {
      table_[i].flags |= Entry::kThroughLink;
      ++counts_.through_link;
    }
  }
  if (facts.error) {
    Settle(first, Status::Unreadable, ReasonOf(*facts.error));
    return false;
  }
  if (facts.kind == PathFacts::Kind::Missing) {
    Settle(first, Status::Missing, ReasonOf(FileError::NotFound));
    return false;
  }
  if (facts.kind == PathFacts::Kind::Folder || facts.kind == PathFacts::Kind::Other) {
    Settle(first, Status::Unreadable,
           ReasonOf(facts.kind == PathFacts::Kind::Folder ? FileError::IsFolder : FileError::NotRegular));
    return false;
  }
  std::vector<Algorithm> algorithms;
  for (std::uint32_t i = first; i != kNoEntry; i = table_[i].next_same)
    if (const std::optional<Algorithm> algorithm = table_[i].algorithm_value()) algorithms.push_back(*algorithm);
  {
    std::lock_guard lock(mutex_);
    for (std::uint32_t i = first; i != kNoEntry; i = table_[i].next_same) table_[i].size = facts.size;
    table_[first].flags |= Entry::kFound;
    ++counts_.files_present;
    ++changes_;
  }
  job_entries_.push_back(first);
  digest::Job job = digest::Job::File(std::move(path), algorithms).Sized(facts.size);
  // A file read in one chunk waits for no disk's turn: the engine need not ask.
  if (facts.size <= digest::kChunk) job = std::move(job).OnDisk(Disk{});
  engine_.Add(std::move(job));
  return true;
}

// Whether a folder on the way from the list's folder to `relative` is a
// link. Lists name many files of one folder in a row: a folder found to be
// none is not asked again for the next.
bool ListRun::FoldersPassALink(const std::string& relative) {
  const std::size_t slash = relative.rfind('/');
  if (slash == std::string::npos) return false;
  const std::string folders = relative.substr(0, slash);
  if (folders == known_inside_) return false;
  for (std::size_t at = 0; at != std::string::npos;) {
    const std::size_t end = folders.find('/', at);
    const std::string part = folders.substr(0, end);
    if (!(known_inside_ == part || known_inside_.starts_with(part + "/")) &&
        LookAt(folder_ / PathFromText(part, options_.rules)).kind == PathFacts::Kind::Link)
      return true;
    at = end == std::string::npos ? end : end + 1;
  }
  known_inside_ = folders;
  return false;
}

void ListRun::Drain() {
  std::vector<digest::Result> results = engine_.TakeFinished();
  if (results.empty()) return;
  std::lock_guard lock(mutex_);
  for (const digest::Result& result : results) {
    const std::uint32_t first = job_entries_[result.index];
    for (std::uint32_t i = first; i != kNoEntry; i = table_[i].next_same) {
      Entry& entry = table_[i];
      if (result.cancelled) {
        SetStatus(entry, Status::Cancelled);
      } else if (result.error) {
        SetStatus(entry, *result.error == FileError::NotFound ? Status::Missing : Status::Unreadable,
                  ReasonOf(*result.error));
      } else {
        entry.size = result.bytes;
        const auto digest = result.digests.find(*entry.algorithm_value());
        const bool same = digest != result.digests.end() && table_.SetComputed(entry, digest->second);
        SetStatus(entry, entry.Has(Entry::kGiven) ? Status::Computed : same ? Status::Match : Status::Mismatch);
      }
    }
    ++progress_.files_done;
  }
  jobs_taken_ += results.size();
  ++changes_;
}

void ListRun::Settle(std::uint32_t first, Status status, std::uint8_t reason) {
  std::lock_guard lock(mutex_);
  for (std::uint32_t i = first; i != kNoEntry; i = table_[i].next_same) SetStatus(table_[i], status, reason);
  if (status == Status::Missing) {
    table_[first].flags |= Entry::kAbsent;
    ++counts_.files_absent;
  } else {
    table_[first].flags |= Entry::kFound;
    ++counts_.files_present;
  }
  ++progress_.files_done;
  ++changes_;
}

void ListRun::SetStatus(Entry& entry, Status status, std::uint8_t reason) {
  if (entry.status == Status::Pending && status != Status::Pending) ++progress_.entries_done;
  --counts_.by_status[static_cast<std::size_t>(entry.status)];
  ++counts_.by_status[static_cast<std::size_t>(status)];
  entry.status = status;
  entry.reason = reason;
}

void ListRun::Finish() {
  const digest::Progress engine = engine_.progress();
  {
    std::lock_guard lock(mutex_);
    if (cancel_) {
      for (std::size_t i = 0; i < rows_; ++i)
        if (table_[i].status == Status::Pending) SetStatus(table_[i], Status::Cancelled);
      progress_.cancelled = true;
    }
    progress_.bytes_done = engine.bytes_done;
    progress_.bytes_total = engine.bytes_total;
    progress_.stage = Stage::Finished;
    ++changes_;
  }
  finished_.notify_all();
}

std::optional<FileError> ListRun::list_error() const {
  std::lock_guard lock(mutex_);
  return list_error_;
}

std::filesystem::path ListRun::folder() const {
  std::lock_guard lock(mutex_);
  return folder_;
}

std::optional<Comparison> ListRun::comparison() const {
  std::lock_guard lock(mutex_);
  return comparison_;
}

std::size_t ListRun::size() const {
  std::lock_guard lock(mutex_);
  return rows_;
}

Row ListRun::row(std::size_t index) const {
  std::lock_guard lock(mutex_);
  if (index >= rows_) return {};
  return table_.RowOf(index);
}

std::vector<std::uint32_t> ListRun::Order(RowOrder order) const {
  std::lock_guard lock(mutex_);
  std::vector<std::uint32_t> rows(rows_);
  if (order == RowOrder::Listed) {
    for (std::uint32_t i = 0; i < rows.size(); ++i) rows[i] = i;
    return rows;
  }
  // A counting sort by rank: stable, and linear in the rows.
  std::array<std::size_t, kStatuses + 1> starts{};
  for (std::size_t i = 0; i < rows_; ++i) ++starts[static_cast<std::size_t>(Rank(table_[i].status)) + 1];
  for (std::size_t r = 1; r < starts.size(); ++r) starts[r] += starts[r - 1];
  for (std::uint32_t i = 0; i < rows_; ++i) rows[starts[static_cast<std::size_t>(Rank(table_[i].status))]++] = i;
  return rows;
}

Counts ListRun::counts() const {
  std::lock_guard lock(mutex_);
  return counts_;
}

Progress ListRun::progress() const {
  const digest::Progress engine = engine_.progress();
  std::lock_guard lock(mutex_);
  Progress progress = progress_;
  if (progress.stage != Stage::Finished) {
    progress.bytes_done = engine.bytes_done;
    progress.bytes_total = engine.bytes_total;
  }
  return progress;
}

std::uint64_t ListRun::changes() const {
  std::lock_guard lock(mutex_);
  return changes_;
}

void ListRun::Cancel() {
  cancel_ = true;
  engine_.Cancel();
}

bool ListRun::Wait(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return finished_.wait_for(lock, timeout, [this] { return progress_.stage == Stage::Finished; });
}

void ListRun::Wait() {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return progress_.stage == Stage::Finished; });
}

int Rank(Status status) {
  switch (status) {
    case Status::Mismatch: return 0;
    case Status::Unreadable: return 1;
    case Status::Missing: return 2;
    case Status::Malformed: return 3;
    case Status::Refused: return 4;
    case Status::Skipped: return 5;
    case Status::Cancelled: return 6;
    case Status::Pending: return 7;
    case Status::ListItself: return 8;
    case Status::Match:
    case Status::Computed: return 9;
  }
  return 9;
}

}  // namespace corvane::verify
