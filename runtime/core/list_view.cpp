#include "runtime/core/list_view.h"

#include <utility>

#include "runtime/text/path_text.h"
#include "runtime/text/unicode.h"
#include "runtime/words/list_words.h"

namespace corvane {

namespace {

using verify::RowOrder;

#ifdef _WIN32
constexpr std::u16string_view kLineEnd = u"\r\n";
#else
constexpr std::u16string_view kLineEnd = u"\n";
#endif

std::u16string Wide(std::string_view utf8) { return unicode::Utf8ToUtf16(utf8); }

ListWindowLook LookOf(const std::filesystem::path& list) {
  ListWindowLook look;
  look.title = PathText(list.filename());
  look.rows_name = Wide(words::ListRowsName());
  for (const words::ListColumnWords& column : words::ListColumns())
    look.columns.push_back({Wide(column.header), column.characters});
  look.buttons = {Wide(words::StopCaption()), Wide(words::OrderCaption(false)), Wide(words::CopyCaption())};
  return look;
}

}  // namespace

ListView::ListView(Adapter& adapter, std::filesystem::path list, verify::ListRun::Options options)
    : adapter_(adapter), list_(std::move(list)), options_(std::move(options)) {
  window_ = adapter_.OpenListWindow(LookOf(list_), *this);
  if (window_) Restart();
}

// The run stops first: its destructor waits for its thread, which stops
// within one chunk of each file being read.
ListView::~ListView() {
  if (run_) run_->Cancel();
  run_.reset();
  window_.reset();
}

void ListView::Restart() {
  if (!window_) return;
  if (run_) run_->Cancel();
  run_.reset();
  cached_.reset();
  order_.clear();
  rows_ = 0;
  changes_ = 0;
  finished_ = false;
  window_->SetRowCount(0);
  started_ = std::chrono::steady_clock::now();
  run_ = std::make_unique<verify::ListRun>(list_, options_);
  window_->SetButton(ListButton::Stop, Wide(words::StopCaption()), true);
  ShowState();
  window_->StartTicks(kTick);
}

std::uint32_t ListView::IndexAt(std::size_t row) const {
  return problems_first_ && row < order_.size() ? order_[row] : static_cast<std::uint32_t>(row);
}

const verify::Row& ListView::RowAt(std::size_t row) {
  const std::uint32_t index = IndexAt(row);
  if (!cached_ || cached_->first != index) cached_.emplace(index, run_->row(index));
  return cached_->second;
}

std::u16string ListView::Cell(std::size_t row, std::size_t column) {
  if (!run_ || row >= rows_ || column >= words::kListColumnCount) return {};
  return Wide(words::ListCells(RowAt(row))[column]);
}

void ListView::Pressed(ListButton button) {
  if (!window_) return;
  switch (button) {
    case ListButton::Stop: return Stop();
    case ListButton::ProblemsFirst:
      problems_first_ = !problems_first_;
      window_->SetButton(ListButton::ProblemsFirst, Wide(words::OrderCaption(problems_first_)), true);
      Reorder();
      return window_->Redraw();
    case ListButton::Copy: return CopyAsked();
  }
}

// Esc stops the run; once it is over, Esc closes the window, as a
// secondary window's Esc does.
bool ListView::KeyPressed(Key key) {
  if (key != Key::Escape || !window_) return false;
  if (running()) {
    Stop();
  } else {
    Closed();
  }
  return true;
}

// One line a row, its cells tab-separated, in the order on show: the rows
// selected, or every row when none is.
void ListView::CopyAsked() {
  if (!window_ || !run_) return;
  std::vector<std::size_t> rows = window_->SelectedRows();
  if (rows.empty())
    for (std::size_t row = 0; row < rows_; ++row) rows.push_back(row);
  std::u16string text;
  for (const std::size_t row : rows) {
    if (row >= rows_) continue;
    const std::vector<std::string> cells = words::ListCells(RowAt(row));
    for (std::size_t column = 0; column < cells.size(); ++column) {
      if (column) text += u'\t';
      text += Wide(cells[column]);
    }
    text += kLineEnd;
  }
  window_->PutOnClipboard(text);
}

// The window is gone: its run stops and ends here, within one chunk.
void ListView::Closed() {
  if (run_) run_->Cancel();
  run_.reset();
  if (window_) window_->StopTicks();
  window_.reset();
}

void ListView::Tick() {
  if (!running()) return;
  if (run_->Wait(std::chrono::milliseconds(0))) return Finish();
  ShowState();
}

void ListView::Stop() {
  if (!running()) return;
  run_->Cancel();
  run_->Wait();  // within one chunk of each file being read
  Finish();
}

void ListView::Reorder() {
  order_ = problems_first_ && run_ ? run_->Order(RowOrder::ProblemsFirst) : std::vector<std::uint32_t>{};
  cached_.reset();
}

// Draws again what moved since the last time: the rows, the progress and the summary.
void ListView::ShowState() {
  const std::uint64_t changes = run_->changes();
  const verify::Progress progress = run_->progress();
  const auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_);
  window_->SetProgress(Wide(words::ListProgress(progress, elapsed)));
  if (changes == changes_ && rows_ == run_->size() && changes != 0) return;
  changes_ = changes;
  const std::size_t rows = run_->size();
  if (problems_first_) Reorder();
  cached_.reset();
  if (rows != rows_) window_->SetRowCount(rows_ = rows);
  window_->Redraw();
  const words::SummaryWords summary = words::ListSummary(run_->counts(), progress);
  window_->SetSummary(Wide(summary.text), summary.failure);
}

void ListView::Finish() {
  finished_ = true;
  window_->StopTicks();
  window_->SetButton(ListButton::Stop, Wide(words::StopCaption()), false);
  changes_ = ~std::uint64_t{0};  // draw the last state whatever it is
  ShowState();
  const words::SummaryWords summary =
      run_->list_error() ? words::ListUnreadable(*run_->list_error()) : words::ListSummary(run_->counts(), run_->progress());
  window_->SetSummary(Wide(summary.text), summary.failure);
  window_->Announce(Wide(summary.text));
}

}  // namespace corvane
