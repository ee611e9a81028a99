#pragma once
// The digest a handler asks for, checked: what is expected of its input is
// gathered before it is digested (the value typed, the clipboard, the lists
// beside a file, read once and off the window's thread), so that every
// digest the check asks for comes from the same read as the MD5. The digest
// handed back carries all of it, for the check where it is shown.

#include "runtime/core/expected_inputs.h"
#include "runtime/core/run.h"
#include "runtime/core/window_host.h"
#include "runtime/runtime.h"

namespace corvane {

class CheckedDigest {
 public:
  CheckedDigest(WindowHost& host, Run& run, ExpectedInputs& inputs) : host_(host), run_(run), inputs_(inputs) {}

  // The MD5 of `bytes`, or the failure that says why there is none. Outside
  // a handler, or of bytes the runtime did not make, a plain digest.
  Value* Digest(const Value& bytes);

 private:
  WindowHost& host_;
  Run& run_;
  ExpectedInputs& inputs_;
};

}  // namespace corvane
