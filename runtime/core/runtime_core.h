#pragma once
// The runtime itself, the same under every window system: it implements the
// runtime interface the handlers call and the events a binding (Adapter)
// reports, handing each call to the part of the core that decides it:
//   WindowHost     the windows, their controls, handler dispatch, the radio
//                  group, the keyboard, focus, closing, texts and colours
//   Run            one handler at a time, the digest inside it, cancel,
//                  close-after
//   DialogNames    the common dialogs' file names
//   CheckedDigest  a handler's digest, with what is expected of its input
//   ExpectedInputs who wrote each box, the value typed, the texts pasted
//   DigestOnShow   the digest on show: its verdict, and its going stale
//   GivenFiles     files dropped or given at start, and a start message
//   WindowMenu     the offers in the window's own menu
//   ListWindows    the windows that verify a checksum list digested

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "runtime/core/adapter.h"
#include "runtime/core/checked_digest.h"
#include "runtime/core/dialog_names.h"
#include "runtime/core/digest_on_show.h"
#include "runtime/core/expected_inputs.h"
#include "runtime/core/given_files.h"
#include "runtime/core/list_windows.h"
#include "runtime/core/run.h"
#include "runtime/core/window_host.h"
#include "runtime/core/window_menu.h"
#include "runtime/form.h"
#include "runtime/runtime.h"
#include "runtime/start.h"

namespace corvane {

class RuntimeCore final : public Runtime, public AdapterEvents, public StartRequests {
 public:
  using FileChooser = DialogNames::FileChooser;

  RuntimeCore(std::span<const Form* const> forms, Adapter& adapter);
  ~RuntimeCore() override;

  // The runtime interface.
  Result ReadProperty(ControlAddress control, Property property, std::int32_t index) override;
  void WriteProperty(ControlAddress control, Property property, std::int32_t index, std::int32_t integer) override;
  void WriteProperty(ControlAddress control, Property property, std::int32_t index, const Value* text) override;
  void ReleaseValue(Value* value) override;
  Result RunCommand(Command command, std::span<const Argument> arguments) override;
  void LoadWindow(std::uint32_t window_id) override;
  void RunMessageLoop(std::int32_t parameter) override;
  void ExitProgram(std::int32_t status) override;

  // What the binding reports.
  void Clicked(ControlRef control) override { host_.Clicked(control); }
  bool KeyPressed(ControlRef control, Key key) override { return host_.KeyPressed(control, key); }
  std::optional<std::u16string> Pasted(ControlRef control, std::u16string_view text) override {
    return inputs_.Pasted(control, text);
  }
  void CloseRequested(std::uint32_t window) override { host_.CloseRequested(window); }
  void Edited(ControlRef control) override { host_.Edited(control); }
  void Dropped(std::uint32_t window, const std::vector<std::filesystem::path>& paths) override {
    given_.Dropped(window, paths);
  }
  void DroppedUris(std::uint32_t window, std::string_view uri_list) override { given_.DroppedUris(window, uri_list); }
  void WindowMenuChosen(std::uint32_t window, std::size_t item) override { menu_.Chosen(window, item); }

  // What the program asks for at start (runtime/start.h).
  void SetStartFiles(std::vector<std::filesystem::path> paths) override { given_.SetStartFiles(std::move(paths)); }
  void SetStartMessage(std::string utf8, bool failure) override { given_.SetStartMessage(std::move(utf8), failure); }
  void SetIntegrations(std::unique_ptr<Integrations> integrations) override {
    menu_.SetIntegrations(std::move(integrations));
  }

  // What stands in for the system's file dialog (tests script it).
  void SetFileChooser(FileChooser chooser) { dialogs_.SetChooser(std::move(chooser)); }
  // What stands in for the system's save dialog (tests script it).
  void SetSaveChooser(SaveChooser chooser) { lists_.SetSaveChooser(std::move(chooser)); }
  // What opens a file to be read (tests put scripted sources here).
  void SetFileOpener(FileOpener opener) { open_ = std::move(opener); }
  // What ends the process (tests catch it).
  void SetExit(std::function<void(int)> exit) { exit_ = std::move(exit); }
  // The list windows open.
  ListWindows& lists() { return lists_; }

 private:
  Adapter& adapter_;
  Run run_;
  WindowHost host_;
  DialogNames dialogs_;
  ExpectedInputs inputs_;
  DigestOnShow shown_;
  CheckedDigest checked_;
  GivenFiles given_;
  WindowMenu menu_;
  FileOpener open_ = OpenFileSource;
  std::function<void(int)> exit_;
  ListWindows lists_{adapter_, open_};  // last: its runs end before anything they use
};

}  // namespace corvane
