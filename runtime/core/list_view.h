#pragma once
// One list window and the run it shows: the rows drawn on demand from the
// run (a virtual list), in the list's order or with the problems first;
// a few times a second, what changed is drawn again with the progress and
// the summary; once the run is over, the verdict, said to a screen reader.
// Stop (or Esc) stops the run at once; closing the window stops it too
// (Esc closes it once its run is over).
//
// The same window digests files given at once (several files, a folder):
// in the algorithm chosen from its drop-down (choosing another reads them
// again, in that one), copied as the sum tools' lines and, on request,
// saved as a checksum list they check unchanged.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/adapter.h"
#include "runtime/core/list_window.h"
#include "runtime/verify/list_run.h"
#include "runtime/words/list_words.h"

namespace corvane {

// Where a list is saved: the system's dialog, or in tests a script.
using SaveChooser = std::function<std::optional<std::filesystem::path>(const SaveQuestion&)>;

class ListView final : public ListWindowEvents {
 public:
  // How often a running list is drawn again.
  static constexpr std::chrono::milliseconds kTick{150};

  // Opens the window for the list at `list` and starts its run.
  ListView(Adapter& adapter, std::filesystem::path list, verify::ListRun::Options options);
  // Opens the window for the files given (absolute paths) and starts digesting them in MD5.
  ListView(Adapter& adapter, std::vector<std::filesystem::path> given, verify::ListRun::Options options,
           SaveChooser ask_save = nullptr);
  ~ListView() override;

  // The list's path; empty for files given.
  const std::filesystem::path& list() const { return list_; }
  bool open() const { return window_ != nullptr; }
  // The list again: a new run in the same window.
  void Restart();

  // What the user does.
  std::u16string Cell(std::size_t row, std::size_t column) override;
  void Pressed(ListButton button) override;
  void Chose(std::size_t choice) override;
  bool KeyPressed(Key key) override;
  void CopyAsked() override;
  void Closed() override;
  void Tick() override;

 private:
  bool running() const { return run_ && !finished_; }
  std::uint32_t IndexAt(std::size_t row) const;
  const verify::Row& RowAt(std::size_t row);
  void Stop();
  void Save();
  std::u16string SumLines(const std::vector<std::size_t>& rows);
  void Say(const words::SummaryWords& said);
  words::SummaryWords Summary() const;
  void Reorder();
  void ShowState();
  void Finish();

  Adapter& adapter_;
  const std::filesystem::path list_;
  std::optional<verify::ListRun::Given> given_;  // files given: their paths, the algorithm chosen
  const verify::ListRun::Options options_;
  const SaveChooser ask_save_;
  std::unique_ptr<ListWindow> window_;
  std::unique_ptr<verify::ListRun> run_;
  std::chrono::steady_clock::time_point started_;
  bool finished_ = false;
  bool problems_first_ = false;
  std::vector<std::uint32_t> order_;  // with the problems first: the run's row on show at each place
  std::size_t rows_ = 0;              // on show
  std::uint64_t changes_ = 0;         // the run's, when last drawn
  // The row the view asks for, cell by cell: read from the run once.
  std::optional<std::pair<std::uint32_t, verify::Row>> cached_;
};

}  // namespace corvane
