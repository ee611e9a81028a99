#pragma once
// A small form for the core's parts' own tests: the controls of the main
// window's kinds, under names of their own, with handlers the test sets.

#include <functional>

#include "runtime/core/adapter.h"
#include "runtime/core/window_host.h"
#include "runtime/form.h"

namespace corvane::testing {

// What each handler does, set by a test.
inline std::function<void()> on_text_mode, on_file_mode, on_calculate, on_cancel;

inline void TextModeClicked() {
  if (on_text_mode) on_text_mode();
}
inline void FileModeClicked() {
  if (on_file_mode) on_file_mode();
}
inline void CalculateClicked() {
  if (on_calculate) on_calculate();
}
inline void CancelClicked() {
  if (on_cancel) on_cancel();
}

namespace test_form {

inline constexpr std::uint32_t kShown = kVisible | kTabStop;
inline constexpr EventBinding kTextMode[] = {{kClickEvent, TextModeClicked}};
inline constexpr EventBinding kFileMode[] = {{kClickEvent, FileModeClicked}};
inline constexpr EventBinding kCalculate[] = {{kClickEvent, CalculateClicked}};
inline constexpr EventBinding kCancel[] = {{kClickEvent, CancelClicked}};
inline constexpr KindSettings kTextSettings{.caption = "text", .checked = true};
inline constexpr KindSettings kResultSettings{
    .content = "", .failure_colour = 0x0000FF, .background = 0xFFFFFF, .shows_progress = true};

inline constexpr FormEntry kEntries[] = {
    {0x7001, TypeCode::Window, "Test", 0, 0, 300, 200, kVisible, {}, nullptr},
    {0x11, TypeCode::RadioButton, "text", 0, 0, 10, 10, kShown, kTextMode, &kTextSettings},
    {0x12, TypeCode::RadioButton, "file", 0, 0, 10, 10, kShown, kFileMode, nullptr},
    {0x13, TypeCode::EditBox, "input", 0, 0, 10, 10, kShown, {}, nullptr},
    {0x14, TypeCode::EditBox, "result", 0, 0, 10, 10, kShown, {}, &kResultSettings},
    {0x15, TypeCode::Button, "calculate", 0, 0, 10, 10, kShown, kCalculate, nullptr},
    {0x16, TypeCode::Button, "cancel", 0, 0, 10, 10, kShown, kCancel, nullptr},
    {0x17, TypeCode::CommonDialog, "dialog", 0, 0, 10, 10, 0, {}, nullptr},
};

}  // namespace test_form

inline constexpr Form kTestForm{0x7001, test_form::kEntries, "calculate", "cancel", "file", "input"};
inline const Form* const kTestForms[] = {&kTestForm};

// The controls, as the core refers to them once the window is built.
inline constexpr ControlRef kTextRadio{0x7001, 0}, kFileRadio{0x7001, 1}, kInput{0x7001, 2}, kResult{0x7001, 3},
    kCalculate{0x7001, 4}, kCancel{0x7001, 5}, kDialog{0x7001, 6};
inline constexpr ControlAddress kDialogAddress = kTestForm.Address("dialog");

// What the fake binding reports, handed to the host as the runtime core
// hands it: the parts' tests need no more.
class ToHost final : public AdapterEvents {
 public:
  explicit ToHost(WindowHost& host) : host_(host) {}
  void Clicked(ControlRef control) override { host_.Clicked(control); }
  bool KeyPressed(ControlRef control, Key key) override { return host_.KeyPressed(control, key); }
  std::optional<std::u16string> Pasted(ControlRef, std::u16string_view text) override { return std::u16string(text); }
  void CloseRequested(std::uint32_t window) override { host_.CloseRequested(window); }
  void Edited(ControlRef control) override { host_.Edited(control); }
  void WindowMenuChosen(std::uint32_t, std::size_t) override {}
  void Dropped(std::uint32_t, const std::vector<std::filesystem::path>&) override {}
  void DroppedUris(std::uint32_t, std::string_view) override {}

 private:
  WindowHost& host_;
};

// Sets every handler back to doing nothing, at the end of a test.
struct HandlersReset {
  ~HandlersReset() { on_text_mode = on_file_mode = on_calculate = on_cancel = nullptr; }
};

}  // namespace corvane::testing
