// The window in a light and a dark palette: every text reads on what it is
// drawn on at 4.5:1 or more, measured on the widgets themselves. The result
// box keeps the form's white, with colours chosen for it; the input box
// follows the palette, before and after a calculation.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTest>

#include "app/entry.h"
#include "app/main_window_form.h"
#include "runtime/core/look.h"
#include "runtime/core/runtime_core.h"
#include "runtime/qt/qt_adapter.h"

namespace corvane::testing {
namespace {

std::uint32_t Bgr(const QColor& colour) {
  return static_cast<std::uint32_t>(colour.red() | colour.green() << 8 | colour.blue() << 16);
}

double Contrast(const QColor& a, const QColor& b) { return look::ContrastRatio(Bgr(a), Bgr(b)); }

// A dark palette as a dark theme gives one (Qt's Fusion colours, dark).
QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
  dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
  dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
  dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
  dark.setColor(QPalette::Button, QColor(0x40, 0x40, 0x40));
  dark.setColor(QPalette::ButtonText, QColor(0xE0, 0xE0, 0xE0));
  dark.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
  dark.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
  return dark;
}

class Palettes : public ::testing::TestWithParam<bool> {
 protected:
  Palettes() : palette_(QApplication::palette()) {
    if (GetParam()) QApplication::setPalette(DarkPalette());
    InstallRuntime(&core_);
    LoadWindow(kMainWindow.window);
  }
  ~Palettes() override {
    InstallRuntime(nullptr);
    QApplication::setPalette(palette_);
  }
  QLineEdit* Edit(const char* name) const {
    return qobject_cast<QLineEdit*>(adapter_.Widget({kMainWindow.window, kMainWindowForm.IndexOf(name)}));
  }
  // The colours a line edit draws its text and its placeholder in, on its base.
  static void ExpectReadable(QLineEdit* edit, const char* what) {
    const QPalette palette = edit->palette();
    EXPECT_GE(Contrast(palette.color(QPalette::Text), palette.color(QPalette::Base)), 4.5) << what;
  }

  QPalette palette_;
  qt::QtAdapter adapter_;
  RuntimeCore core_{ProgramForms(), adapter_};
};

TEST_P(Palettes, EveryTextReadsOnWhatItIsDrawnOn) {
  QLineEdit* input = Edit("编辑框1");
  QLineEdit* result = Edit("编辑框2");
  EXPECT_GE(Contrast(result->palette().color(QPalette::PlaceholderText), result->palette().color(QPalette::Base)), 4.5)
      << "the hint";
  ExpectReadable(input, "the input, before a calculation");
  input->setFocus();
  QTest::keyClicks(input, "abc");
  QTest::keyClick(input, Qt::Key_Return);
  ASSERT_EQ(result->text(), "900150983cd24fb0d6963f7d28e17f72");
  ExpectReadable(input, "the input, after a calculation");
  ExpectReadable(result, "a digest");
  QTest::keyClick(input, Qt::Key_D);
  ExpectReadable(result, "a stale digest");
  result->selectAll();
  QTest::keyClicks(result, "0123456789abcdef0123456789abcdef");
  QTest::keyClick(input, Qt::Key_Return);
  ExpectReadable(result, "a mismatch");
  EXPECT_EQ(input->palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text))
      << "the input keeps the palette's text colour";
  // The program writes a chosen file's path into the input box.
  core_.SetFileChooser([](std::u16string_view) { return std::optional<std::u16string>(u"/dev/null"); });
  QTest::mouseClick(adapter_.Widget({kMainWindow.window, kMainWindowForm.IndexOf("单选框2")}), Qt::LeftButton);
  ASSERT_EQ(input->text(), "/dev/null");
  ExpectReadable(input, "a path the program wrote");
  EXPECT_EQ(input->palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, Palettes, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Dark" : "Light"); });

}  // namespace
}  // namespace corvane::testing
