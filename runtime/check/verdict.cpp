#include "runtime/check/verdict.h"

#include <algorithm>

namespace corvane {

Verdict Judge(const Digests& digests, const Subject& subject, const std::optional<Expectation>& expected,
              const CauseContext& cause_context) {
  Verdict verdict;
  if (!expected) return verdict;
  verdict.source = expected->source;
  verdict.notes = expected->notes;
  if (expected->problem) {
    verdict.agreement = Agreement::Unknown;
    verdict.problem = expected->problem;
    return verdict;
  }
  auto compare = [&](const ExpectedDigest& one, Source source) {
    const auto computed = digests.find(one.digest.algorithm);
    verdict.comparisons.push_back(
        {one, source, computed == digests.end() ? std::nullopt : std::optional(computed->second), std::nullopt});
  };
  for (const ExpectedDigest& one : expected->digests) compare(one, expected->source);
  for (const ExpectedDigest& one : expected->beside) compare(one, Source::ChecksumFile);

  bool matched = false, missed = false;
  std::vector<Cause> causes;
  for (Comparison& c : verdict.comparisons) {
    if (!c.computed) continue;
    (c.Match() ? matched : missed) = true;
    if (c.Match()) continue;
    std::optional<Cause> cause =
        CauseOfMismatch(subject, c.expected.digest, {c.source, cause_context.beside, cause_context.content});
    if (cause && std::find(causes.begin(), causes.end(), *cause) == causes.end()) {
      causes.push_back(*cause);
      c.cause = std::move(cause);
    }
  }
  if (expected->source == Source::Clipboard) {
    // Whatever was copied last may be of another file: it confirms, never condemns.
    verdict.agreement = !missed && matched ? Agreement::Match : Agreement::Unchecked;
  } else if (matched || missed) {
    verdict.agreement = !missed ? Agreement::Match : !matched ? Agreement::Mismatch : Agreement::Conflict;
  }
  return verdict;
}

}  // namespace corvane
