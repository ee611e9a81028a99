#pragma once
// What the core's values are of, carried inside them as their tags
// (runtime/value.h), so that nothing looks a value up by its address: a
// text knows the control or dialog it was read from (and, for a dialog's
// name the system gave, the file it stands for exactly); a byte string, the
// text or file it holds, where that was read and where its bytes come
// from; a digest, what it was taken from, every digest of the same read,
// and what was expected of its input then.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "runtime/check/expectation.h"
#include "runtime/check/subject.h"
#include "runtime/check/verdict.h"
#include "runtime/core/adapter.h"
#include "runtime/files/file_source.h"
#include "runtime/runtime.h"

namespace corvane {

// Where a text was read: an edit box's content or a dialog's file name.
struct Origin {
  ControlRef control;
  Property property;
  std::string cp936;  // the text as it was read
  std::optional<std::filesystem::path> path;  // the file a dialog's name stands for, exactly
};

// What a byte string or a digest is of, and where the text that named it
// was read (nothing for a text the runtime did not hand out).
struct Provenance {
  Subject subject;
  std::optional<Origin> origin;
};

// A text read from a control or a dialog.
struct ReadText final : ValueTag {
  explicit ReadText(Origin from) : origin(std::move(from)) {}
  Origin origin;
};

// A byte string: what it holds, and for a file the file opened, whose
// bytes are read when they are digested (a text's are the value's own).
struct ByteSource final : ValueTag {
  ByteSource(Provenance provenance, std::unique_ptr<FileSource> opened)
      : of(std::move(provenance)), file(std::move(opened)) {}
  Provenance of;
  std::unique_ptr<FileSource> file;
};

// A digest the runtime made: what it is of, every digest taken from the same
// read (the MD5 among them), what was expected of it then, the lists beside
// a file as they were read for it (once), and a small file's content, as
// the digest read it (it may be a checksum list itself).
struct DigestMade final : ValueTag {
  DigestMade(Provenance provenance, Digests all) : of(std::move(provenance)), digests(std::move(all)) {}
  Provenance of;
  Digests digests;
  std::optional<Expectation> expected;
  std::shared_ptr<const Beside> beside;
  std::shared_ptr<const std::string> content;
};

}  // namespace corvane
