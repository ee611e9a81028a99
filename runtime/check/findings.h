#pragma once
// What a check finds, as values that say what happened: why a written value
// is no digest to check, what a list says of a file that cannot be used,
// what an expectation could not use, the cause of a mismatch. The words for
// each are built at the words edge (runtime/words/check_words.h).

#include <cstddef>
#include <optional>
#include <string>

#include "runtime/hash/algorithm.h"

namespace corvane {

// Why what someone wrote is no digest that can be checked.
struct ValueProblem {
  enum class Kind {
    Empty,           // nothing but white space
    NotHex,          // `text`: its first character that is no hexadecimal digit
    UnevenGroups,    // groups of digits of several sizes (a UUID's)
    DigitCount,      // `count` digits, as many as no algorithm gives
    NoneKnown,       // several lines, none of them a digest
    WrongLength,     // labelled `algorithm`, but of `count` digits
    OtherAlgorithm,  // of the algorithm named `text`, which Corvane does not compute
    NotOfAlgorithm,  // under a label of the algorithm `text`, no digest of it
    Truncated,       // cut short by a console too narrow for it
  };
  Kind kind = Kind::Empty;
  std::string text;
  Algorithm algorithm = Algorithm::Md5;
  std::size_t count = 0;
  friend bool operator==(const ValueProblem&, const ValueProblem&) = default;
};

// What a checksum list says of the file that cannot be used as it is, or
// how it names it; each follows the list's name.
struct ListNote {
  enum class Kind {
    OwnValue,      // the file's own list holds a bare value: `problem`
    ValueForFile,  // the value listed for the file: `problem`
    OtherFolder,   // it lists `name`, the file's name in another folder
    OtherCase,     // it writes the file's name as `name`, in another case
    NamesAnother,  // the file's own list names `name`, not the file `file`
  };
  Kind kind = Kind::OtherFolder;
  std::string name;
  std::string file;
  std::optional<ValueProblem> problem;
  friend bool operator==(const ListNote&, const ListNote&) = default;
};

// Why what gave an expected digest gives none that can be checked, or what
// was found beside it that was not used.
struct Finding {
  enum class Kind {
    Value,          // the value written is none: `problem`
    TwoValues,      // two different values of `algorithm`
    NamesAnother,   // a value for `name`, not the subject (the file `file`, or a text where it is empty)
    ListConflict,   // the list `list` names the file twice, differently
    ListSays,       // the list `list` says `note`
    TooLarge,       // the list `list` is over 16 MiB and was not read
    OtherCase,      // a value's file name `name` is the file's in another case
    AnotherValue,   // another value was none to check: `problem`
  };
  Kind kind = Kind::Value;
  std::string list;
  std::string name;
  std::string file;
  std::optional<Algorithm> algorithm;
  std::optional<ValueProblem> problem;
  std::optional<ListNote> note;
  friend bool operator==(const Finding&, const Finding&) = default;
};

// How a text was changed before it was digested elsewhere.
enum class TextChange { AsIs, AddLf, AddCrLf, ToLf, ToCrLf, Trimmed, Upper, Lower };
// The bytes a text was digested as elsewhere: GBK (the program's own), UTF-8, UTF-16LE.
enum class TextEncoding { Gbk, Utf8, Utf16Le };

// The likely cause of a mismatch, found by computing.
struct Cause {
  enum class Kind {
    Text,             // the text, `change`d, digested as `encoding` in `algorithm`
    ListEntry,        // the file digested is the list `list` itself, and the value is its entry for `name`
    ListItself,       // the file digested is the list `list` itself
    AnotherFile,      // the value is the one the list `list` gives for another file, `name`
  };
  Kind kind = Kind::Text;
  Algorithm algorithm = Algorithm::Md5;
  TextChange change = TextChange::AsIs;
  TextEncoding encoding = TextEncoding::Gbk;
  std::string list;
  std::string name;
  friend bool operator==(const Cause&, const Cause&) = default;
};

}  // namespace corvane
