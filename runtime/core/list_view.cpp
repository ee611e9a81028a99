#include "runtime/core/list_view.h"

#include <utility>

#include "runtime/check/sum_lines.h"
#include "runtime/files/write_file.h"
#include "runtime/text/path_text.h"
#include "runtime/verify/given_set.h"
#include "runtime/text/unicode.h"
#include "runtime/words/list_words.h"
#include "runtime/words/messages.h"

namespace corvane {

namespace {

using verify::RowOrder;

#ifdef _WIN32
constexpr std::u16string_view kLineEnd = u"\r\n";
#else
constexpr std::u16string_view kLineEnd = u"\n";
#endif

std::u16string Wide(std::string_view utf8) { return unicode::Utf8ToUtf16(utf8); }

// The algorithms files given can be digested in, as the drop-down offers them.
constexpr Algorithm kChoices[] = {Algorithm::Md5, Algorithm::Sha1, Algorithm::Sha256, Algorithm::Sha512};

// The name a checksum list of the algorithm usually has.
std::u16string ListNameOf(Algorithm algorithm) {
  switch (algorithm) {
    case Algorithm::Sha1: return u"SHA1SUMS";
    case Algorithm::Sha256: return u"SHA256SUMS";
    case Algorithm::Sha512: return u"SHA512SUMS";
    default: return u"MD5SUMS";
  }
}

ListWindowLook LookOf(const std::filesystem::path& list) {
  ListWindowLook look;
  look.title = PathText(list.filename());
  look.rows_name = Wide(words::ListRowsName());
  for (const words::ListColumnWords& column : words::ListColumns())
    look.columns.push_back({Wide(column.header), column.characters});
  look.buttons = {Wide(words::StopCaption()), Wide(words::OrderCaption(false)), Wide(words::CopyCaption()), u""};
  return look;
}

ListWindowLook LookOf(const std::vector<std::filesystem::path>& given) {
  ListWindowLook look;
  std::vector<std::string> names;
  for (const std::filesystem::path& path : given)
    names.push_back(PathUtf8(path.has_filename() ? path.filename() : path.parent_path().filename()));
  look.title = Wide(words::GivenTitle(names, given.size() == 1));
  look.rows_name = Wide(words::FileRowsName());
  for (const words::ListColumnWords& column : words::FileColumns())
    look.columns.push_back({Wide(column.header), column.characters});
  look.buttons = {Wide(words::StopCaption()), Wide(words::OrderCaption(false)), Wide(words::CopyCaption()),
                  Wide(words::SaveCaption())};
  look.choice_label = Wide(words::ChoiceLabel());
  for (const Algorithm algorithm : kChoices) look.choices.push_back(Wide(NameOf(algorithm)));
  return look;
}

}  // namespace

ListView::ListView(Adapter& adapter, std::filesystem::path list, verify::ListRun::Options options)
    : adapter_(adapter), list_(std::move(list)), options_(std::move(options)) {
  window_ = adapter_.OpenListWindow(LookOf(list_), *this);
  if (window_) Restart();
}

ListView::ListView(Adapter& adapter, std::vector<std::filesystem::path> given, verify::ListRun::Options options,
                   SaveChooser ask_save)
    : adapter_(adapter),
      given_(verify::ListRun::Given{std::move(given), Algorithm::Md5}),
      options_(std::move(options)),
      ask_save_(std::move(ask_save)) {
  window_ = adapter_.OpenListWindow(LookOf(given_->paths), *this);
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
  run_ = given_ ? std::make_unique<verify::ListRun>(*given_, options_) : std::make_unique<verify::ListRun>(list_, options_);
  window_->SetButton(ListButton::Stop, Wide(words::StopCaption()), true);
  if (given_) window_->SetButton(ListButton::Save, Wide(words::SaveCaption()), false);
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
  if (!run_ || row >= rows_ || column >= (given_ ? words::kFileColumnCount : words::kListColumnCount)) return {};
  return Wide((given_ ? words::FileCells(RowAt(row)) : words::ListCells(RowAt(row)))[column]);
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
    case ListButton::Save: return Save();
  }
}

// Another algorithm: the files are read again, in that one only.
void ListView::Chose(std::size_t choice) {
  if (!window_ || !given_ || choice >= std::size(kChoices) || given_->algorithm == kChoices[choice]) return;
  given_->algorithm = kChoices[choice];
  Restart();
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

// The rows selected, or every row when none is, in the order on show: for
// a list, one line a row, its cells tab-separated; for files given, the
// lines the sum tools print and check, of the rows that have a digest.
void ListView::CopyAsked() {
  if (!window_ || !run_) return;
  std::vector<std::size_t> rows = window_->SelectedRows();
  if (rows.empty())
    for (std::size_t row = 0; row < rows_; ++row) rows.push_back(row);
  if (given_) {
    const std::u16string lines = SumLines(rows);
    if (!lines.empty()) window_->PutOnClipboard(lines);
    return;
  }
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

std::u16string ListView::SumLines(const std::vector<std::size_t>& rows) {
  std::string lines;
  for (const std::size_t row : rows) {
    if (row >= rows_) continue;
    const verify::Row& shown = RowAt(row);
    if (shown.status == verify::Status::Computed) lines += SumLine({shown.name, shown.computed});
  }
  return Wide(lines);
}

// Only on the user's request, through the system's dialog: every file with
// a digest, named relative to the folder the list is saved in.
void ListView::Save() {
  if (!given_ || running() || !run_) return;
  const std::filesystem::path folder = run_->folder();
  const SaveQuestion question{Wide(words::SaveTitle()),          folder,
                              ListNameOf(given_->algorithm),       Wide(words::SaveFilter()),
                              Wide(messages::kFolderType),         Wide(messages::kFileType),
                              Wide(messages::kSuffixType)};
  const std::optional<std::filesystem::path> chosen = ask_save_ ? ask_save_(question) : window_->AskSavePath(question);
  if (!chosen || !window_) return;
  const std::filesystem::path path = chosen->lexically_normal();
  std::vector<SumOfFile> sums;
  std::size_t left_out = 0;
  for (std::size_t index = 0; index < run_->size(); ++index) {
    const verify::Row row = run_->row(index);
    if (row.status == verify::Status::Skipped) continue;
    if (row.status != verify::Status::Computed) {
      ++left_out;
      continue;
    }
    const std::filesystem::path file = (folder / verify::GivenPath(row.name)).lexically_normal();
    if (file == path) continue;  // the file the list replaces: it cannot hold its own digest
    std::filesystem::path name = file.lexically_relative(path.parent_path());
    if (name.empty()) name = file;  // on another drive
    sums.push_back({verify::GivenName(name), row.computed});
  }
  const std::size_t files = sums.size();
  const std::optional<WriteError> error = WriteWholeFile(path, SumList(std::move(sums)));
  Say(error ? words::NotSaved(*error) : words::Saved(PathUtf8(path.filename()), files, left_out));
}

void ListView::Say(const words::SummaryWords& said) {
  window_->SetSummary(Wide(said.text), said.failure);
  window_->Announce(Wide(said.text));
}

words::SummaryWords ListView::Summary() const {
  if (given_) return words::FilesSummary(run_->counts(), run_->progress(), run_->comparison(), given_->algorithm);
  if (run_->list_error()) return words::ListUnreadable(*run_->list_error());
  return words::ListSummary(run_->counts(), run_->progress());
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
  window_->SetProgress(Wide(given_ ? words::FilesProgress(progress, elapsed) : words::ListProgress(progress, elapsed)));
  if (changes == changes_ && rows_ == run_->size() && changes != 0) return;
  changes_ = changes;
  const std::size_t rows = run_->size();
  if (problems_first_) Reorder();
  cached_.reset();
  if (rows != rows_) window_->SetRowCount(rows_ = rows);
  window_->Redraw();
  const words::SummaryWords summary = Summary();
  window_->SetSummary(Wide(summary.text), summary.failure);
}

void ListView::Finish() {
  finished_ = true;
  window_->StopTicks();
  window_->SetButton(ListButton::Stop, Wide(words::StopCaption()), false);
  if (given_) window_->SetButton(ListButton::Save, Wide(words::SaveCaption()), run_->counts().of(verify::Status::Computed) > 0);
  changes_ = ~std::uint64_t{0};  // draw the last state whatever it is
  ShowState();
  Say(Summary());
}

}  // namespace corvane
