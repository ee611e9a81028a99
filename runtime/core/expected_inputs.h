#pragma once
// What speaks for a digest's input besides the lists beside a file, kept
// as the user works: who wrote each edit box last (only a text the user
// wrote into the result box is an expected digest, whatever it says), the
// value typed there (it holds once the digest is shown over it, until the
// user changes the box), the texts pasted as input (one still on the
// clipboard is the input itself, no expected digest), and what another
// program put on the clipboard.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/check/expectation.h"
#include "runtime/core/window_host.h"

namespace corvane {

class ExpectedInputs {
 public:
  ExpectedInputs(WindowHost& host, Adapter& adapter, Run& run) : host_(host), adapter_(adapter), run_(run) {}

  // ---- Who wrote each edit box last, and what the program wrote there.
  // `read`: where the text the program wrote was read, if it handed it out.
  void ProgramWrote(ControlRef box, const Origin* read);
  void UserWrote(ControlRef box);
  // The edit box where the program last wrote a text read from `control`
  // (a dialog's file name, say), whatever the user made of it since.
  std::optional<ControlRef> BoxShowing(ControlRef control, Property property) const;

  // A text the user pastes into `control`: what goes in, if anything (a
  // refusal is said in the window's result box).
  std::optional<std::u16string> Pasted(ControlRef control, std::u16string_view text);

  // What speaks for the input of a digest in `window` now; a value the user
  // typed in the result box is remembered, for it holds once the digest is
  // shown over it.
  ExpectationInputs Gather(std::uint32_t window);

 private:
  std::optional<std::u16string> TypedIn(ControlRef box) const;

  WindowHost& host_;
  Adapter& adapter_;
  Run& run_;
  std::map<ControlRef, bool> by_user_;
  std::map<ControlRef, std::u16string> typed_;
  std::map<ControlRef, Origin> showing_;
  std::vector<std::u16string> pasted_;  // texts the user pasted as input, latest last
};

}  // namespace corvane
