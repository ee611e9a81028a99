// Files dropped from a file manager on Linux: the text/uri-list as it comes,
// read by the core. (Windows drops paths, not URIs.)

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <filesystem>
#include <fstream>

#include "app/entry.h"
#include "app/main_window_form.h"
#include "runtime/words/messages.h"
#include "runtime/qt/qt_adapter.h"
#include "runtime/core/runtime_core.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

class UriDrop : public ::testing::Test {
 protected:
  UriDrop() {
    dir_ = fs::temp_directory_path() / ("corvane-drop-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    InstallRuntime(&core_);
    LoadWindow(kMainWindow.window);
  }
  ~UriDrop() override {
    InstallRuntime(nullptr);
    fs::remove_all(dir_);
  }

  QString Box(const char* name) const {
    return qobject_cast<QLineEdit*>(adapter_.Widget({kMainWindow.window, kMainWindowForm.IndexOf(name)}))->text();
  }
  void Drop(const QByteArray& uri_list) {
    QMimeData data;
    data.setData("text/uri-list", uri_list);
    QWidget* window = adapter_.Window(kMainWindow.window);
    QDragEnterEvent enter(QPoint(20, 128), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDropEvent drop(QPointF(20, 128), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    QApplication::processEvents();
  }

  fs::path dir_;
  qt::QtAdapter adapter_;
  RuntimeCore core_{ProgramForms(), adapter_};
};

TEST_F(UriDrop, AFileNamedInGbkBytesIsReadByThoseBytes) {
  const std::string gbk = (dir_ / "\xC4\xE3\xBA\xC3.txt").string();  // 你好.txt, as a zip from Chinese Windows leaves it
  std::ofstream(gbk) << "abc";
  Drop("file://localhost" + QByteArray::fromStdString(dir_.string()) + "/%C4%E3%BA%C3.txt\r\n");
  EXPECT_EQ(Box("编辑框2"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Box("编辑框1"), QString::fromStdString(dir_.string()) + "/你好.txt") << "the name reads as GBK";
}

TEST_F(UriDrop, WhatIsNoLocalFileIsRefusedAndTheChoiceStays) {
  const std::string kept = (dir_ / "kept.txt").string();
  std::ofstream(kept) << "abc";
  Drop("# the file manager's comment\r\nfile://" + QByteArray::fromStdString(kept) + "\r\n");
  ASSERT_EQ(Box("编辑框1"), QString::fromStdString(kept));
  const struct {
    QByteArray list;
    const char* message;
  } cases[] = {
      {"http://example.com/a.iso\r\n", messages::kDropNotLocal},
      {"file://" + QByteArray::fromStdString(kept) + "%00.evil\r\n", messages::kDropBadName},
  };
  for (const auto& c : cases) {
    Drop(c.list);
    EXPECT_EQ(Box("编辑框2"), QString::fromUtf8(c.message)) << c.list.toStdString();
    EXPECT_EQ(Box("编辑框1"), QString::fromStdString(kept)) << "the chosen file stays";
  }
}

}  // namespace
}  // namespace corvane::testing
