#pragma once
// The main window's ids: the window's own and each control's, with its
// kind, under the form's names. The one place they are written: the form
// (app/main_window_form.h) lays the window out with them, and the handlers
// know their controls by them without including the form.

#include <cstdint>

#include "runtime/runtime.h"

namespace corvane::main_window {

inline constexpr std::uint32_t kWindowId = 0x52010001;

inline constexpr ControlAddress MainWindow{kWindowId, 0x06010000, TypeCode::Window};
inline constexpr ControlAddress 标签2{kWindowId, 0x1601002b, TypeCode::Label};
inline constexpr ControlAddress 通用对话框1{kWindowId, 0x16010004, TypeCode::CommonDialog};
inline constexpr ControlAddress 按钮2{kWindowId, 0x16010005, TypeCode::Button};
inline constexpr ControlAddress 按钮1{kWindowId, 0x16010006, TypeCode::Button};
inline constexpr ControlAddress 编辑框2{kWindowId, 0x16010007, TypeCode::EditBox};
inline constexpr ControlAddress 标签1{kWindowId, 0x16010008, TypeCode::Label};
inline constexpr ControlAddress 编辑框1{kWindowId, 0x16010009, TypeCode::EditBox};
inline constexpr ControlAddress 单选框2{kWindowId, 0x1601000a, TypeCode::RadioButton};
inline constexpr ControlAddress 单选框1{kWindowId, 0x1601000b, TypeCode::RadioButton};

}  // namespace corvane::main_window
