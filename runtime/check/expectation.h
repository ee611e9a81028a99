#pragma once
// Where the digest the user expects comes from, in this order: a text the
// user typed or pasted into the result box; for a file, the checksum lists
// beside it that list it; a text another program put on the clipboard that
// is one digest, or one checksum line naming the file, unless it is (or is
// part of) the input itself. A digest may be MD5, SHA-1, SHA-256 or SHA-512.

#include <optional>
#include <string>
#include <vector>

#include "runtime/check/checksum_list.h"
#include "runtime/check/subject.h"

namespace corvane {

enum class Source { Typed, ChecksumFile, Clipboard };

struct ExpectedDigest {
  WrittenDigest digest;
  std::string list_path;  // UTF-8: the checksum list that gives it
};

struct Expectation {
  Source source;
  // The digests to check: at most one of each algorithm. From checksum
  // lists beside the file, the MD5 and the strongest of the others.
  std::vector<ExpectedDigest> digests;
  // UTF-8: why what the source gives is no expected digest (a typed text
  // that is none, a list that names the file twice). No digests then.
  std::string problem;
  // What the lists beside the file say, when the source is another: worth
  // computing too, to say what a typed value of another algorithm missed.
  std::vector<ExpectedDigest> beside;
};

struct ExpectationInputs {
  std::optional<std::u16string> typed;      // the result box, when the user wrote it
  std::optional<std::u16string> clipboard;  // when another program put it there
  // Texts the user pasted as input: one still on the clipboard is the
  // input itself, never an expected digest of it.
  std::vector<std::u16string> pasted = {};
};

std::optional<Expectation> FindExpectation(const Subject& subject, const ExpectationInputs& inputs);

// The algorithms beyond MD5 whose digests the expectation asks for.
std::vector<Algorithm> AlgorithmsWanted(const std::optional<Expectation>& expectation);

}  // namespace corvane
