/*
 * Builds every core part once per test over the fake adapter, in member order, each part given the
 * parts declared above it, then loads the test form's window at the end of construction. The
 * host's hooks send each write to a box, whether by the program or the user, first to
 * ExpectedInputs and then to DigestOnShow, which drops that box's shown digest; each settling
 * refreshes what is shown. Members are destroyed in reverse order, so reset, declared first,
 * clears the test's handlers after every other part is gone.
 */
#pragma once
// The core's parts over the fake binding and the test form, wired as the
// runtime core wires them, for the tests of each part.

#include "runtime/core/dialog_names.h"
#include "runtime/core/digest_on_show.h"
#include "runtime/core/expected_inputs.h"
#include "runtime/core/given_files.h"
#include "runtime/core/run.h"
#include "runtime/core/window_host.h"
#include "runtime/core/window_menu.h"
#include "tests/fake_adapter.h"
#include "tests/unit/core_test_form.h"

namespace corvane::testing {

struct CoreParts {
  CoreParts() {
    host.SetHooks({.program_wrote =
                       [this](ControlRef box, const Origin* read) {
                         inputs.ProgramWrote(box, read);
                         shown.Unshow(box);
                       },
                   .user_wrote =
                       [this](ControlRef box) {
                         inputs.UserWrote(box);
                         shown.Unshow(box);
                       },
                   .settled = [this] { shown.Refresh(); }});
    adapter.Attach(events);
    host.Load(kTestForm.window_id);
  }

  HandlersReset reset;
  // Declared before lists, which is built with it, so the opener exists when lists is constructed.
  FileOpener open = OpenFileSource;
  FakeAdapter adapter;
  Run run{adapter};
  WindowHost host{kTestForms, adapter, run};
  DialogNames dialogs{host, adapter};
  ExpectedInputs inputs{host, adapter, run};
  DigestOnShow shown{host, adapter, inputs, dialogs};
  ListWindows lists{adapter, open};
  GivenFiles given{host, adapter, run, dialogs, lists};
  WindowMenu menu{host, adapter, run};
  ToHost events{host};
};

}  // namespace corvane::testing
