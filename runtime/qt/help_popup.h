#pragma once
// The words an edit box says of its content on Linux: as its tooltip where
// the mouse rests, and as Shift+F1's answer ("What's This") where the
// keyboard is. Both in lines of a readable width, and never wider than the
// screen (a small screen, a large scale).

#include <QPoint>
#include <string_view>

class QWidget;

namespace corvane::qt {

// Qt's "What's This" popup under `widget`; a key or a click closes it. It
// is named by its words whole, for a screen reader.
void ShowHelpPopup(QWidget* widget, std::u16string_view words);

// The tooltip of `widget` at `at` (global).
void ShowWrappedTooltip(QWidget* widget, const QPoint& at, std::u16string_view words);

}  // namespace corvane::qt
