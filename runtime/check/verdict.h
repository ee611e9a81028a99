#pragma once
// Whether a shown digest agrees with everything that speaks for its input:
// every expected digest compared with the one computed, the likely cause of
// each mismatch, and what could not be checked and why, as values; the
// words for them are built at the words edge (runtime/words/check_words.h).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/check/checksum_lookup.h"
#include "runtime/check/expectation.h"
#include "runtime/check/findings.h"
#include "runtime/check/mismatch_cause.h"
#include "runtime/check/subject.h"
#include "runtime/hash/algorithm.h"

namespace corvane {

// Whether the digest agrees with the ones expected: unchecked when none
// was (or only the clipboard's, which differs: it never condemns); unknown
// when what was given is no digest that can be checked; a conflict when
// some that speak for the input agree with it and others do not.
enum class Agreement { Unchecked, Match, Mismatch, Unknown, Conflict };

// The digests of the subject, by algorithm, in lowercase hexadecimal: the
// MD5 always, the others the expectation asked for.
using Digests = std::map<Algorithm, std::string>;

// One expected digest, what gave it, and the one computed.
struct Comparison {
  ExpectedDigest expected;
  Source source;
  std::optional<std::string> computed;  // none: not computed
  // The likely cause of a mismatch, where it is the first comparison it explains.
  std::optional<Cause> cause;
  bool Match() const { return computed && *computed == expected.digest.hex; }
};

struct Verdict {
  Agreement agreement = Agreement::Unchecked;
  Source source = Source::Typed;  // what gave the expected digests
  // The expectation's digests, then those of the lists beside the file.
  std::vector<Comparison> comparisons;
  std::optional<Finding> problem;  // why what was given cannot be checked
  std::vector<Finding> notes;      // what could not be used, and why
};

// `cause`: where a mismatch's cause is sought (its source is each
// comparison's own).
Verdict Judge(const Digests& digests, const Subject& subject, const std::optional<Expectation>& expected,
              const CauseContext& cause = {});

}  // namespace corvane
