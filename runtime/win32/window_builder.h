#pragma once
// Creates a top-level window and its child controls from a form.

#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

#include "runtime/form.h"

namespace corvane::win32 {

inline constexpr wchar_t kWindowClass[] = L"CorvaneWindow";
// A fixed frame: a caption, the system menu and a minimize button.
inline constexpr DWORD kWindowFrame = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// Creates the window, sized so that its client area has the form's size
// (LayOut then scales it to the window's DPI and font).
HWND CreateFormWindow(const Form& form, WNDPROC procedure, void* owner);
// Registers a top-level window class of the program: its icon, the dialog
// colour behind it, the arrow. Fails harmlessly once registered.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure);

// Creates the form's controls in `reading_order` (the form's indices, as
// they read on screen), which Tab then follows, and hands each to `created`
// as soon as it exists (a control never drawn has none).
void CreateFormControls(const Form& form, const std::vector<int>& reading_order, HWND window, HFONT font,
                        const std::function<void(int index, HWND control)>& created);

// The form control a child of a form's window is, by the id it was made
// with (GetDlgCtrlID); nullopt for an id no form control has.
std::optional<int> IndexOfChildId(int id, std::size_t controls);

}  // namespace corvane::win32
