/*
 * Runs the field readers and window checks against real Qt line edits. The fixture puts the focus
 * on `other`, and the tests then fill the fields, call a reader or check, and compare the values
 * returned, the error text, the recorded messages or the field holding the focus.
 */
#include "ui/input.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <string>
#include <vector>

#include "error_text.h"
#include "platform/locale.h"
#include "recorded_messages.h"
#include "seams.h"
#include "search/yard.h"

namespace antpath {

namespace {

using Messages = std::vector<std::string>;

/// A shown, active window with two fields, the first one with the focus; Czech notation and a
/// recorder in place of the message boxes.
class FocusTest : public testing::Test {
 protected:
  // Focus needs a shown, active window and processed events; the closing assertion keeps a test
  // body from running without it.
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(other);
    layout->addWidget(edit);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    other->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(other->hasFocus()) << "the platform gives no keyboard focus";
  }

  RecordedMessages boxes;
  const ScopedLocale czech{{",", "\u00A0", "d.M.yyyy"}};
  QWidget window;
  // The window owns both fields as their parent, so it must be declared before them.
  QLineEdit* other = new QLineEdit(&window);
  QLineEdit* edit = new QLineEdit(&window);
};

TEST_F(FocusTest, FieldWithoutANumberTakesTheFocus) {
  edit->setText("abc");
  EXPECT_EQ(ErrorOf([&] { ReadRealEdit(edit); }), "'abc' není reálné číslo");
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST_F(FocusTest, FieldThatCannotTakeTheFocusStillFails) {
  edit->setText("x");
  edit->hide();
  EXPECT_EQ(ErrorOf([&] { ReadIntEdit(edit); }), "'x' není celé číslo");
  EXPECT_TRUE(other->hasFocus());

  // Visible again, the field now has only its disabled state to keep the focus away.
  edit->show();
  edit->setEnabled(false);
  EXPECT_EQ(ErrorOf([&] { ReadIntEdit(edit); }), "'x' není celé číslo");
  EXPECT_TRUE(other->hasFocus());
}

TEST_F(FocusTest, QtFieldGivesItsTextAsItStandsWhenRead) {
  edit->setText(" 2,5 ");
  // The field is built once and read twice: after the text changes to "4" the same object yields
  // 4, so it holds no copy of the text.
  const InputField field = EditField(edit);
  EXPECT_EQ(field.Text(), " 2,5 ");
  EXPECT_EQ(ReadRealEdit(field), 2.5f);
  edit->setText("4");
  EXPECT_EQ(ReadIntEdit(field), 4);
}

TEST_F(FocusTest, TheWindowsChecksReadItsControls) {
  edit->setText("3");
  other->setText("2");
  // 3 x 2 is below the minimum and shows one message.
  EXPECT_FALSE(ValidModelSize(edit, other));
  EXPECT_EQ(boxes.shown, Messages{"Minimální rozměr modelu je 3x3."});
  other->setText("3");
  EXPECT_TRUE(ValidModelSize(edit, other));

  // Zero reads as a number, so the check refuses it by its result, without an exception.
  other->setText("0");
  EXPECT_TRUE(ValidRealEdits(edit, other).RefusedSilently());

  tYard yard(10, 10);
  other->setText("abc");
  EXPECT_EQ(ErrorOf([&] { ValidBlock(yard, edit, edit, other, edit); }), "'abc' není reálné číslo");
  EXPECT_TRUE(other->hasFocus());
}

}  // namespace

}  // namespace antpath
