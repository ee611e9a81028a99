#pragma once
// The clipboard's text on Linux, as its owner offered it.

#include <QClipboard>
#include <string>

namespace corvane::qt {

// The text of the clipboard or of the X11 selection, a leading U+FEFF
// included whatever the format: Qt's own conversions from UTF-8 drop it.
// Another program's X11 clipboard is read byte for byte; a UTF-8 text/plain
// that Qt holds is decoded here; else Qt's text.
std::u16string ClipboardText(QClipboard::Mode mode);

}  // namespace corvane::qt
