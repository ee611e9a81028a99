#pragma once
// The form of the main window: the window and its nine controls, as data,
// laid out with the ids written once in checksum/main_window_ids.h; code
// that needs a control takes its address from here by name.

#include "app/cancel.h"
#include "app/credit.h"
#include "checksum/handlers.h"
#include "checksum/main_window_ids.h"
#include "runtime/form.h"

namespace corvane {

// The credit line under the input, and the author the version block names.
inline constexpr char kCredit[] = CORVANE_CREDIT;

namespace main_window_form {

using namespace main_window;

inline constexpr std::uint32_t kShown = kVisible | kTabStop;

inline constexpr EventBinding kCancelClick[] = {{kClickEvent, OnCancelClick}};
inline constexpr EventBinding kCalculateClick[] = {{kClickEvent, OnCalculateClick}};
inline constexpr EventBinding kFileModeClick[] = {{kClickEvent, OnFileModeClick}};
inline constexpr EventBinding kTextModeClick[] = {{kClickEvent, OnTextModeClick}};

inline constexpr KindSettings kWindowSettings{.caption = "Corvane"};
inline constexpr KindSettings kCreditSettings{.caption = kCredit};
inline constexpr KindSettings kResultCaption{.caption = "结果："};
inline constexpr KindSettings kCancelSettings{.caption = "取消"};
inline constexpr KindSettings kCalculateSettings{.caption = "计算"};
inline constexpr KindSettings kResultSettings{
    .content = "", .failure_colour = 0x0000FF, .background = 0xFFFFFF, .shows_progress = true};
inline constexpr KindSettings kFileModeSettings{.caption = "文件内容计算", .checked = false};
inline constexpr KindSettings kTextModeSettings{.caption = "文本内容计算", .checked = true};

inline constexpr FormEntry kEntries[] = {
    {MainWindow.control, MainWindow.type, "MainWindow", 50, 50, 353, 171, kVisible, {}, &kWindowSettings},
    {标签2.control, 标签2.type, "标签2", 16, 120, 56, 16, kVisible, {}, &kCreditSettings},
    {通用对话框1.control, 通用对话框1.type, "通用对话框1", 200, 56, 26, 26, 0, {}, nullptr},
    {按钮2.control, 按钮2.type, "按钮2", 264, 111, 64, 24, kShown, kCancelClick, &kCancelSettings},
    {按钮1.control, 按钮1.type, "按钮1", 192, 112, 64, 24, kShown, kCalculateClick, &kCalculateSettings},
    {编辑框2.control, 编辑框2.type, "编辑框2", 8, 80, 336, 20, kShown, {}, &kResultSettings},
    {标签1.control, 标签1.type, "标签1", 8, 56, 80, 24, kVisible, {}, &kResultCaption},
    {编辑框1.control, 编辑框1.type, "编辑框1", 8, 32, 336, 20, kShown, {}, nullptr},
    {单选框2.control, 单选框2.type, "单选框2", 120, 8, 112, 24, kShown, kFileModeClick, &kFileModeSettings},
    {单选框1.control, 单选框1.type, "单选框1", 8, 8, 104, 24, kShown, kTextModeClick, &kTextModeSettings},
};

// "结果：" stands above the result box and names it.
inline constexpr Labelling kLabelling[] = {{"标签1", "编辑框2"}};

}  // namespace main_window_form

inline constexpr Form kMainWindowForm{
    main_window::kWindowId, main_window_form::kEntries, "按钮1", "按钮2", "单选框2", "编辑框1", main_window_form::kLabelling};
inline constexpr ControlAddress kMainWindow = kMainWindowForm.Address("MainWindow");
// Each id under its form name, as the handlers know it.
static_assert(kMainWindowForm.Address("单选框2") == main_window::单选框2);
static_assert(kMainWindowForm.Address("编辑框1") == main_window::编辑框1);
static_assert(kMainWindowForm.Address("编辑框2") == main_window::编辑框2);
static_assert(kMainWindowForm.Address("通用对话框1") == main_window::通用对话框1);

inline const Form& MainWindowForm() { return kMainWindowForm; }

}  // namespace corvane
