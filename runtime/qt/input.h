#pragma once
// The user's input as the core knows it, from Qt's events.

#include <QEvent>
#include <QKeyEvent>
#include <optional>

#include "runtime/core/adapter.h"

namespace corvane::qt {

// The key the core gives a meaning to, if it is one (no Ctrl, Alt or Meta).
std::optional<Key> KeyOf(const QKeyEvent& event);

// Whether the event is the user's input: a key, the mouse, a touch, a drag.
bool IsInput(QEvent::Type type);

}  // namespace corvane::qt
