#pragma once
// The common dialogs' file names: what the user chose in the system's file
// dialog (a cancel leaves the name as it was), or the file the system gave
// exactly (a drop, the command line), which the name then stands for. The
// dialog takes the focus while it shows and gives it back; a screen reader
// then hears which file was chosen.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "runtime/core/window_host.h"

namespace corvane {

class DialogNames {
 public:
  // Asks for a file to open, given the name chosen last; nullopt on cancel.
  using FileChooser = std::function<std::optional<std::u16string>(std::u16string_view previous)>;

  DialogNames(WindowHost& host, Adapter& adapter) : host_(host), adapter_(adapter) {}
  // What stands in for the system's file dialog (tests script it).
  void SetChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

  // Shows the open-file dialog `dialog`: true when a file was chosen.
  bool Show(ControlAddress dialog);
  // The dialog's file name, as a text that knows it was read there and the
  // file it stands for exactly; null when no file was chosen.
  Value* Read(ControlRef dialog) const;
  // The name as the program reads it now ("" for none).
  std::string NameIn(ControlRef dialog) const;

  // While it lives, the next dialog shown is answered with `path`, exactly
  // as the system gave it, and shows nothing.
  class Answer {
   public:
    Answer(DialogNames& dialogs, std::filesystem::path path) : dialogs_(dialogs) { dialogs_.answer_ = std::move(path); }
    ~Answer() { dialogs_.answer_.reset(); }
    Answer(const Answer&) = delete;
    Answer& operator=(const Answer&) = delete;
    // Whether a dialog took it.
    bool taken() const { return !dialogs_.answer_; }

   private:
    DialogNames& dialogs_;
  };

 private:
  struct Name {
    std::string cp936;                          // as the program reads it
    std::optional<std::filesystem::path> path;  // the file it stands for exactly, when the system named it
  };

  std::optional<std::u16string> AskForFile(ControlRef dialog, const std::u16string& previous);

  WindowHost& host_;
  Adapter& adapter_;
  FileChooser chooser_;
  std::map<ControlRef, Name> names_;
  std::optional<std::filesystem::path> answer_;
};

}  // namespace corvane
