#pragma once
// The list window on the Qt binding, driven as a user and read as a screen
// reader reads it: the real QTableView's model, its buttons, its keys.

#include <QPointer>
#include <memory>

#include "runtime/qt/list_window.h"
#include "tests/scenarios/list_driver.h"

namespace corvane::testing {

// A driver of `widget`'s window; it reads nothing once the window is gone.
std::unique_ptr<ListDriver> MakeQtListDriver(QPointer<qt::ListWidget> widget);

}  // namespace corvane::testing
