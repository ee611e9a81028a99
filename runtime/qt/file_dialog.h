#pragma once
// The open- and save-file dialogs on Linux: the desktop's own through the portal where
// the session offers it, else Qt's own, in Simplified Chinese, that never
// reads a file to guess its type and never writes its history.

#include <QString>
#include <optional>

#include "runtime/core/adapter.h"
#include "runtime/core/list_window.h"

class QWidget;

namespace corvane::qt {

// The question's title and filter, in its folder (or at home); nullopt
// when cancelled.
std::optional<QString> AskForFileToOpen(QWidget* parent, const FileQuestion& question);

// The question's title and filter, opening in its folder (or at home) on
// its name; the system asks before an existing file is replaced. nullopt
// when cancelled.
std::optional<QString> AskForFileToSave(QWidget* parent, const SaveQuestion& question);

// Loads Qt's own Chinese texts (its dialogs, its context menus).
void LoadChineseTranslations();

}  // namespace corvane::qt
