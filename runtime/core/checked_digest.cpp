#include "runtime/core/checked_digest.h"

#include <memory>
#include <string>
#include <vector>

#include "runtime/check/expectation.h"
#include "runtime/core/data_operations.h"
#include "runtime/core/read_beside.h"
#include "runtime/core/value_tags.h"
#include "runtime/words/window_words.h"

namespace corvane {

Value* CheckedDigest::Digest(const Value& bytes) {
  const ByteSource* source = bytes.TagAs<ByteSource>();
  if (!run_.busy() || !source) return DigestTextOperation(bytes);
  const Subject& subject = source->of.subject;
  const std::uint32_t window = run_.window();
  const ExpectationInputs inputs = inputs_.Gather(window);
  std::shared_ptr<Beside> beside = subject.file ? std::make_shared<Beside>() : nullptr;
  std::optional<Expectation> expected;
  KeptBytes content{kChecksumFileLimit};
  // Off the window's thread: the lists beside the file, what is expected,
  // and so the algorithms to take from the one read.
  const Run::Prepare prepare = [&](const std::function<bool()>& stopped) -> std::optional<digest::Job> {
    if (beside) *beside = ReadBeside(subject.FilePath(), stopped);
    if (stopped()) return std::nullopt;
    expected = FindExpectation(subject, inputs, beside ? *beside : Beside{});
    std::vector<Algorithm> algorithms = AlgorithmsWanted(expected);
    algorithms.insert(algorithms.begin(), Algorithm::Md5);
    return JobFor(bytes, algorithms, subject.file ? &content : nullptr);
  };
  std::string shown;
  const auto show = [&](std::uint64_t done, std::uint64_t total) {
    // Only a text that says something new is written.
    if (std::string text = words::ProgressText(done, total); text != shown)
      host_.ShowMessage(window, (shown = std::move(text)).c_str(), false);
  };
  const std::uint64_t size = source->file ? source->file->size() : bytes.data().size();
  Value* digest = DigestValue(bytes, run_.Digest(prepare, size, show));
  if (DigestMade* made = digest->TagAs<DigestMade>()) {
    made->expected = std::move(expected);
    made->beside = std::move(beside);
    if (subject.file && content.whole) made->content = std::make_shared<const std::string>(std::move(content.bytes));
  }
  return digest;
}

}  // namespace corvane
