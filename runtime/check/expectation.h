#pragma once
// What speaks for a digested input, and what it expects: a text the user
// typed or pasted into the result box (it holds until the user changes it);
// for a file, every checksum list beside it that lists it; and, when
// neither gives a digest, a text another program put on the clipboard that
// gives one for the input (a value, a checksum line naming the file, a
// tool's whole output), unless it is (or is part of) the input itself. The
// clipboard may confirm a digest, never condemn one: whatever was copied
// last may be of another file. A digest may be MD5, SHA-1, SHA-256, SHA-384
// or SHA-512.

#include <optional>
#include <string>
#include <vector>

#include "runtime/check/checksum_list.h"
#include "runtime/check/checksum_lookup.h"
#include "runtime/check/findings.h"
#include "runtime/check/subject.h"

namespace corvane {

enum class Source { Typed, ChecksumFile, Clipboard };

struct ExpectedDigest {
  WrittenDigest digest;
  std::string list_path;  // UTF-8: the checksum list that gives it
  std::string list_name;  // UTF-8: that list's file name
};

struct Expectation {
  Source source;
  // The digests its source gives, at most one of each algorithm from a
  // value someone wrote; from the lists beside a file, each list's.
  std::vector<ExpectedDigest> digests;
  // Why what the source gives is no expected digest (a typed text that is
  // none, a list that names the file twice). No digests then.
  std::optional<Finding> problem;
  // What the lists beside the file say, when the source is another: they
  // speak for the file too, and a verdict weighs them.
  std::vector<ExpectedDigest> beside;
  // What was found but could not be used, and why (a list's line in another
  // algorithm, a name in another case).
  std::vector<Finding> notes = {};
};

struct ExpectationInputs {
  std::optional<std::u16string> typed;      // the result box, as the user wrote it
  std::optional<std::u16string> clipboard;  // when another program put it there
  // Texts the user pasted as input: one still on the clipboard is the
  // input itself, never an expected digest of it.
  std::vector<std::u16string> pasted = {};
};

// `beside`: what the lists beside a file say, as they were read for it (once).
std::optional<Expectation> FindExpectation(const Subject& subject, const ExpectationInputs& inputs,
                                           const Beside& beside = {});

// The algorithms beyond MD5 whose digests the expectation asks for.
std::vector<Algorithm> AlgorithmsWanted(const std::optional<Expectation>& expectation);

}  // namespace corvane
