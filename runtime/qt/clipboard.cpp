#include "runtime/qt/clipboard.h"

#include <QApplication>
#include <QMimeData>

#include "runtime/qt/x11_clipboard.h"
#include "runtime/text/unicode.h"

namespace corvane::qt {

std::u16string ClipboardText(QClipboard::Mode mode) {
  const QClipboard* clipboard = QApplication::clipboard();
  const bool primary = mode == QClipboard::Selection;
  if (!(primary ? clipboard->ownsSelection() : clipboard->ownsClipboard())) {
    if (auto text = X11SelectionText(primary)) return std::move(*text);
  }
  const QMimeData* data = clipboard->mimeData(mode);
  const QString utf8 = QStringLiteral("text/plain;charset=utf-8");
  if (data && data->hasFormat(utf8)) {
    const QByteArray bytes = data->data(utf8);
    return unicode::Utf8ToUtf16(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  }
  return clipboard->text(mode).toStdU16String();
}

}  // namespace corvane::qt
