#pragma once
// What a screen reader (through AT-SPI) makes of a form's window: the window
// is a frame, not a filler; and a hidden notification per window says aloud
// what the core announces, wherever the focus is. (Orca speaks a
// notification that is shown; Qt 6.4 has no announcement of its own.)

#include <QString>

class QWidget;

namespace corvane::qt {

// Gives form windows and announcers their roles; once, after QApplication.
void InstallAccessibility();

// A notification of `window`'s, never drawn.
QWidget* NewAnnouncer(QWidget* window);
void Announce(QWidget* announcer, const QString& text);

}  // namespace corvane::qt
