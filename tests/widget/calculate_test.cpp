// The calculate button on the real window: typed texts, chosen files, and
// every input that has no digest.

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QFile>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "checksum/controls.h"
#include "runtime/core/messages.h"
#include "tests/widget/main_window_fixture.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

const QString kEmptyDigest = "d41d8cd98f00b204e9800998ecf8427e";

// Qt's own MD5, as the oracle.
QString Md5Of(const QByteArray& bytes) {
  // Digests with QCryptographicHash, apart from the program's hasher, as lowercase hex like the
  // result box shows.
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// ChooseFile queues the path as the fixture's dialog answer, then clicks 单选框2 so that answer
// becomes the choice. Result clicks 按钮1 and reads 编辑框2.
class Calculate : public MainWindowTest {
 protected:
  Calculate() {
    dir_ = fs::temp_directory_path() / ("corvane-widget-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  ~Calculate() override { fs::remove_all(dir_); }

  QString Write(const QString& name, const QByteArray& content) {
    const QString path = QString::fromStdString(dir_.string()) + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
  }

  void ChooseFile(const QString& path) {
    dialog_answers.push_back(path);
    Click(单选框2);
  }

  QString Result() {
    Click(按钮1);
    return Edit(编辑框2)->text();
  }

  fs::path dir_;
};

TEST_F(Calculate, APastedTextOfOneMebibyteIsTakenAndDigestedWhole) {
  QString text;
  QByteArray bytes;
  // The expected bytes are built in step with the text, and the result must equal the MD5 of those
  // bytes, not of the UTF-8 text. The loop stops once the text reaches 1 << 20 = 1048576 UTF-16
  // units.
  for (int i = 0; text.size() < (1 << 20); ++i) {
    text += QString("计算%1 ").arg(i);
    bytes += "\xBC\xC6\xCB\xE3" + QByteArray::number(i) + " ";
  }
  QApplication::clipboard()->setText(text);
  Edit(编辑框1)->setFocus();
  QTest::keyClick(Edit(编辑框1), Qt::Key_V, Qt::ControlModifier);
  // QLineEdit's default maximum length is 32767, so the text edit must allow more for the whole
  // paste to arrive.
  ASSERT_EQ(Edit(编辑框1)->text().size(), text.size());
  EXPECT_EQ(Result(), Md5Of(bytes));
}

TEST_F(Calculate, AFileIsReadAgainAtEveryClickAndTheResultReplaced) {
  const QString path = Write("changing", "first");
  ChooseFile(path);
  EXPECT_EQ(Result(), Md5Of("first"));
  // Rewritten after the first click with no new choice, so the second result can only come from
  // re-reading the file.
  Write("changing", "second");
  EXPECT_EQ(Result(), Md5Of("second"));
}

// After a calculation, the file choice, the disabled text edit showing the path, and the dialog's
// remembered name all stay as they were.
TEST_F(Calculate, AClickChangesNothingButTheResult) {
  const QString path = Write("a", "a");
  ChooseFile(path);
  Result();
  EXPECT_TRUE(Button(单选框2)->isChecked());
  EXPECT_FALSE(Edit(编辑框1)->isEnabled());
  EXPECT_EQ(Edit(编辑框1)->text(), path);
  EXPECT_EQ(DialogFileName(), path);
}

TEST_F(Calculate, AFileThatCannotBeReadShowsItsCauseAndTheWindowAnswersAgain) {
  const QString fifo = QString::fromStdString((dir_ / "fifo").string());
  // mkfifo returns 0 on success. A FIFO, a folder, a removed file and character devices have no
  // digest, and each must show its own message styled as a failure.
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const QString folder = QString::fromStdString(dir_.string());
  const QString removed = Write("removed after it was chosen", "x");
  const struct {
    QString path;
    const char* message;
    bool remove_after_choice = false;
  } cases[] = {
      {removed, messages::kNotFound, true},
      {folder, messages::kIsFolder},
      {fifo, messages::kNotRegular},
      {"/dev/zero", messages::kNotRegular},
      {"/dev/stdin", messages::kNotRegular},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    ChooseFile(c.path);
    // Removed after ChooseFile, so the choice itself succeeds and only the read at the click finds
    // nothing.
    if (c.remove_after_choice) QFile::remove(c.path);
    EXPECT_EQ(Result(), QString::fromUtf8(c.message));
    EXPECT_TRUE(ResultShowsAsFailure());
    // The window still answers: a digest follows, in the ordinary colour.
    Click(单选框1);
    // Switching back to text and digesting "abc" checks that the failure left no state behind and
    // that the failure style clears.
    Edit(编辑框1)->setText("abc");
    EXPECT_EQ(Result(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_FALSE(ResultShowsAsFailure());
  }
}

// Qt hands such a name on with U+FFFD in place of the bytes it cannot
// decode: it names no file, and the window says why.
TEST_F(Calculate, AFileNameThatIsNotUtf8SaysItsNameCannotBeRead) {
  // The byte 0xFF never occurs in UTF-8, so this name cannot be decoded as UTF-8.
  const std::string raw = (dir_ / "bad\xFF name").string();
  std::ofstream(raw) << "abc";
  ChooseFile(QFile::decodeName(QByteArray::fromStdString(raw)));
  EXPECT_EQ(Result(), QString::fromUtf8(messages::kUnreadableName));
  EXPECT_TRUE(ResultShowsAsFailure());
}

}  // namespace
}  // namespace corvane::testing
