#pragma once
// The controls of the main window that the checksum handlers use, by the
// form's names (their ids: checksum/main_window_ids.h).

#include "checksum/main_window_ids.h"

namespace corvane {

using main_window::单选框2;
using main_window::编辑框1;
using main_window::编辑框2;
using main_window::通用对话框1;

}  // namespace corvane
