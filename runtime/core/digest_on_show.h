#pragma once
// The digest on show in a result box: checked where it is shown, against
// everything that speaks for its input, with the verdict's colour, mark and
// words beside it (said to a screen reader, the headline first); warned
// when the input box shows another file than the one digested; and greyed
// out once its input no longer stands as it did (another text, another
// file, the other mode), until the next calculation.

#include <optional>
#include <string>
#include <vector>

#include "runtime/core/dialog_names.h"
#include "runtime/core/expected_inputs.h"
#include "runtime/core/value_tags.h"
#include "runtime/core/window_host.h"

namespace corvane {

class DigestOnShow {
 public:
  DigestOnShow(WindowHost& host, Adapter& adapter, const ExpectedInputs& inputs, const DialogNames& dialogs)
      : host_(host), adapter_(adapter), inputs_(inputs), dialogs_(dialogs) {}

  // Shows `digest`, the MD5 exactly as it was handed back, in `box`.
  void Show(ControlRef box, const std::string& digest, const DigestMade& made);
  // `box` shows something else now.
  void Unshow(ControlRef box);
  // Greys the digest on show out once its input moved.
  void Refresh();

 private:
  struct Shown {
    ControlRef box;
    Provenance of;
    std::vector<bool> radios;  // the radio buttons' checks when it was calculated
    std::string description;   // UTF-8: what the box says of it
    bool stale = false;
  };

  bool ShowsAnotherInput(const Provenance& of) const;
  std::string InputNow(const Origin& origin) const;

  WindowHost& host_;
  Adapter& adapter_;
  const ExpectedInputs& inputs_;
  const DialogNames& dialogs_;
  std::optional<Shown> shown_;
};

}  // namespace corvane
