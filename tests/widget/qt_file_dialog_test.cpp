// The open-file dialog of the Linux program: Qt's own, in Chinese, with the
// title and filter the core words, never reading a file to guess its type
// (as root, a read of /proc/kmsg waits for good), and what it cannot do:
// give back a name that is not UTF-8.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "runtime/words/messages.h"
#include "runtime/qt/file_dialog.h"
#include "tests/scenarios/window_driver.h"

namespace corvane::testing {
namespace {

TEST(FileDialog, ListsProcWithoutReadingAFileAndSpeaksChinese) {
  qt::LoadChineseTranslations();
  QStringList buttons, filters;
  QString title;
  bool listed = false;
  // Show /proc/kmsg in the list, as a user who scrolls to it would; give
  // the dialog time to list and type it, then cancel.
  QTimer::singleShot(500, [] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
      dialog->selectFile("/proc/kmsg");
  });
  QTimer::singleShot(1500, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    listed = dialog->directory().path() == "/proc";
    title = dialog->windowTitle();
    filters = dialog->nameFilters();
    for (QPushButton* button : dialog->findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
      buttons << button->text();
    dialog->reject();
  });
  // Returns once the dialog and the thread that lists the folder are gone.
  EXPECT_EQ(qt::AskForFileToOpen(nullptr, {u"选一个文件", u"每个文件", u"/proc"}), std::nullopt);
  EXPECT_TRUE(listed);
  EXPECT_EQ(title, "选一个文件") << "the title the core words";
  EXPECT_EQ(filters, QStringList{"每个文件 (*)"});
  EXPECT_TRUE(buttons.contains("取消")) << buttons.join(",").toStdString();
}

// Qt decodes such a name with U+FFFD where its bytes are not UTF-8: what the
// dialog gives back names no file, and the window says why. (Dropped or
// given on the command line, the same file is read by its exact bytes.)
TEST(FileDialog, ANameThatIsNotUtf8ComesBackUnreadable) {
  std::unique_ptr<WindowDriver> w = MakeWindowDriver(nullptr);
  const QByteArray raw = QFile::encodeName(QString::fromStdU16String(w->ScratchFolder())) + "/bad\xFF name";
  std::FILE* created = std::fopen(raw.constData(), "w");
  ASSERT_NE(created, nullptr);
  std::fclose(created);
  w->AnswerDialog(QFile::decodeName(raw).toStdU16String());
  w->Click("单选框2");
  w->Click("按钮1");
  EXPECT_EQ(w->Text("编辑框2"), QString::fromUtf8(messages::kUnreadableName).toStdU16String());
  EXPECT_TRUE(w->InFailureColour("编辑框2"));
}

}  // namespace
}  // namespace corvane::testing
