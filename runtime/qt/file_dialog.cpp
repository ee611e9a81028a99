#include "runtime/qt/file_dialog.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

#include "runtime/qt/portal_dialog.h"

namespace corvane::qt {

namespace {

QString Q(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// Icons and types by the name alone. Qt's default provider asks the MIME
// database, which reads a file whose name says nothing, and a read of
// /proc/kmsg as root never returns.
class NameOnlyIcons final : public QAbstractFileIconProvider {
 public:
  // The words of the type column: a folder, a file with no suffix, "%1 文件".
  NameOnlyIcons(std::u16string_view folder, std::u16string_view file, std::u16string_view suffix)
      : folder_(Q(folder)), file_(Q(file)), suffix_(Q(suffix)) {}
  QIcon icon(const QFileInfo& info) const override {
    return QAbstractFileIconProvider::icon(info.isDir() ? Folder : File);
  }
  QString type(const QFileInfo& info) const override {
    if (info.isDir()) return folder_;
    const QString suffix = info.suffix();
    return suffix.isEmpty() || !suffix_.contains(QLatin1String("%1")) ? file_ : suffix_.arg(suffix.toUpper());
  }

 private:
  const QString folder_, file_, suffix_;
};

// Qt's dialog keeps its history in ~/.config/QtProject.conf, and no option
// turns that off. Corvane writes no file: Qt's settings are sent where no
// file can be made (a folder inside /dev/null), so they live in memory.
void KeepSettingsInMemory() {
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
      QSettings::setPath(format, scope, QStringLiteral("/dev/null/corvane"));
}

}  // namespace

std::optional<QString> AskForFileToOpen(QWidget* parent, const FileQuestion& question) {
  const QString title = QString::fromStdU16String(question.title);
  const QString folder = QString::fromStdU16String(question.folder);
  if (PortalOffered()) {
    if (const auto chosen = AskThePortal(parent, title, folder)) return *chosen;
  }
  NameOnlyIcons icons(question.folder_type, question.file_type, question.suffix_type);  // made before the dialog, so that it outlives it
  KeepSettingsInMemory();
  const QString start = folder.isEmpty() ? QDir::homePath() : folder;
  QFileDialog dialog(parent, title, start, QString::fromStdU16String(question.every_file) + QStringLiteral(" (*)"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setIconProvider(&icons);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

// As the open dialog: the portal's where offered, else Qt's own, asking
// before a file is replaced (Qt's dialog does unless told not to).
std::optional<QString> AskForFileToSave(QWidget* parent, const SaveQuestion& question) {
  const QString title = Q(question.title), folder = QString::fromStdU16String(question.folder.u16string());
  if (PortalOffered()) {
    if (const auto chosen = AskThePortal(parent, title, folder, Q(question.name))) return *chosen;
  }
  NameOnlyIcons icons(question.folder_type, question.file_type, question.suffix_type);
  KeepSettingsInMemory();
  const QDir start(folder.isEmpty() ? QDir::homePath() : folder);
  QFileDialog dialog(parent, title, start.filePath(Q(question.name)), Q(question.filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setIconProvider(&icons);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

void LoadChineseTranslations() {
  static QTranslator translator;
  if (translator.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(&translator);
}

}  // namespace corvane::qt
