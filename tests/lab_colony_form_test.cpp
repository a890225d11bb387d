// The lab's colony editor: a --colony text shows in the controls and comes back as the same
// colony, a control changes its own component, and a refused text or control gets the parser's
// message and changes nothing.

#include "lab/colony_form.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "platform/app_error.h"

namespace antpath {
namespace {

// Searches the form's whole tree by object name. A miss is recorded as a failed expectation but
// still returns null, so a caller that dereferences at once crashes after the message. Control may
// be a base class, which lets one call find either kind of number box.
template <typename Control>
Control* Find(const ColonyForm& form, const char* name) {
  auto* control = form.findChild<Control*>(name);
  EXPECT_NE(control, nullptr) << name;
  return control;
}

/// What the controls show, in the order of the form: the six choices' rows, the five numbers.
struct Shown {
  int deposit, bounds, heuristic, walk, deadEnd, local;
  double rho, minRatio, q0;
  int restart;
  double restartShare;
  // The doubles are compared exactly, so an expected value must be the one the box holds once it
  // has rounded to its own decimals.
  bool operator==(const Shown&) const = default;
};

// The initializers follow the member order of Shown. Two neighbours of one type swapped here would
// still compile and give wrong expectations.
Shown ShownBy(const ColonyForm& form) {
  return {Find<QComboBox>(form, "deposit")->currentIndex(),
          Find<QComboBox>(form, "bounds")->currentIndex(),
          Find<QComboBox>(form, "heuristic")->currentIndex(),
          Find<QComboBox>(form, "walk")->currentIndex(),
          Find<QComboBox>(form, "deadEnd")->currentIndex(),
          Find<QComboBox>(form, "local")->currentIndex(),
          Find<QDoubleSpinBox>(form, "rho")->value(),
          Find<QDoubleSpinBox>(form, "minRatio")->value(),
          Find<QDoubleSpinBox>(form, "q0")->value(),
          Find<QSpinBox>(form, "restart")->value(),
          Find<QDoubleSpinBox>(form, "restartShare")->value()};
}

struct TextCase {
  const char* name;
  const char* text;
  Shown shown;  // rows of the choices as the form lists them: the order of the keys' words
};

// A key left out keeps its preset's value. The last case starts from shortest and moves walk from
// row 1 to 0, deadEnd from 2 to 0, minRatio from 0.01 to 0.2 and q0 from 0.85 to 0, while rho
// stays 0.97 and restart 10.
const TextCase kTexts[] = {
    {"the rule's preset", "rule", {0, 0, 0, 0, 0, 0, 1, 0.01, 0, 0, 1}},
    {"the shortest preset", "shortest", {1, 1, 1, 1, 2, 3, 0.97, 0.01, 0.85, 10, 0.3}},
    {"keys over the rule",
     "mine:deposit=iteration-best,rho=0.5,local=replace,restart=7,restart-share=0.5",
     {2, 0, 0, 0, 0, 2, 0.5, 0.01, 0, 7, 0.5}},
    {"a preset and keys after it",
     "mix:preset=shortest,walk=first-arrival,deadend=end,min-ratio=0.2,q0=0",
     {1, 1, 1, 0, 0, 3, 0.97, 0.2, 0, 10, 0.3}},
};

TEST(ColonyForm, TextShowsInTheControlsAndComesBackAsTheSameColony) {
  for (const TextCase& c : kTexts) {
    ColonyForm form;
    ASSERT_TRUE(form.ApplyText(c.text)) << c.name << ": " << form.Message();
    EXPECT_EQ(ShownBy(form), c.shown) << c.name;
    EXPECT_EQ(form.Colony(), ParseColony(c.text)) << c.name;
    // The form's own text is compared by the colony it parses to, so it may be worded differently
    // from the text that was applied.
    EXPECT_EQ(ParseColony(form.Text()), form.Colony()) << c.name;
    // The box may break the text into lines, so the breaks are taken out before the comparison.
    EXPECT_EQ(Find<QPlainTextEdit>(form, "colonyText")->toPlainText().remove('\n').toStdString(),
              form.Text())
        << c.name;
  }
}

// Gives the text of the AppError that ParseColony throws, or an empty string when the text parses.
// Another type of exception passes through and fails the calling test.
std::string ParserMessage(const std::string& text) {
  try {
    ParseColony(text);
  } catch (const AppError& error) {
    return error.what();
  }
  return "";
}

TEST(ColonyForm, RefusedTextGetsTheParsersMessageAndChangesNothing) {
  for (const char* text : {"a:rho=0", "a:rho=1,bounds=max-min", "a:walk=sometimes", "bad name",
                           "a:colour=red", "nopreset"}) {
    ColonyForm form;
    // An earlier colony, different from a new form's, is applied first. A refusal that reset the
    // form to its default would otherwise go unnoticed.
    ASSERT_TRUE(form.ApplyText("kept:q0=0.5"));
    EXPECT_FALSE(form.ApplyText(text)) << text;
    EXPECT_EQ(form.Message(), ParserMessage(text)) << text;
    // Were the parser to accept the text, both messages could be empty and still equal, so this
    // rules that out.
    EXPECT_FALSE(form.Message().empty()) << text;
    EXPECT_EQ(form.Colony(), ParseColony("kept:q0=0.5")) << text;
  }
}

TEST(ColonyForm, AControlChangesItsOwnComponentOnly) {
  ColonyForm form;
  // This rho has more decimals than the four its box shows. A form that read every control back
  // when one changed would turn 0.123456 into 0.1235.
  ASSERT_TRUE(form.ApplyText("exact:rho=0.123456,q0=0.3"));
  Find<QDoubleSpinBox>(form, "q0")->setValue(0.75);
  // The signal is emitted directly, which does not move the box's current row. The chosen row
  // reaches the form only as the signal's argument.
  Find<QComboBox>(form, "walk")->activated(1);
  EXPECT_EQ(form.Colony(), ParseColony("exact:rho=0.123456,q0=0.75,walk=all"));
}

// Each number box sets the key of its own component and no other.
TEST(ColonyForm, EachNumberBoxSetsItsOwnKey) {
  struct Case {
    const char* box;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {"rho", 0.5, "n:rho=0.5"},
      {"minRatio", 0.25, "n:min-ratio=0.25"},
      {"q0", 0.75, "n:q0=0.75"},
      {"restart", 6, "n:restart=6"},
      {"restartShare", 0.125, "n:restart-share=0.125"},
  };
  for (const Case& c : cases) {
    ColonyForm form;
    // The start is the rule's colony under the name n. Each expected text gives a single key, so a
    // box that also set another component makes the comparison fail.
    ASSERT_TRUE(form.ApplyText("n:q0=0"));
    auto* box = Find<QAbstractSpinBox>(form, c.box);
    // The cycles of the restart are a whole number in a QSpinBox and the others sit in a
    // QDoubleSpinBox. The two classes have separate setValue methods, hence the cast to the real
    // type.
    if (auto* whole = qobject_cast<QSpinBox*>(box))
      whole->setValue(static_cast<int>(c.value));
    else
      qobject_cast<QDoubleSpinBox*>(box)->setValue(c.value);
    EXPECT_EQ(form.Colony(), ParseColony(c.text)) << c.box << ": " << form.Text();
  }
}

TEST(ColonyForm, AControlTheParserRefusesKeepsTheColony) {
  ColonyForm form;
  ASSERT_TRUE(form.ApplyText("plain:q0=0"));
  Find<QComboBox>(form, "bounds")->activated(1);  // max-min without evaporation
  // Both q0=0 and bounds=none are the rule's own values, so this text describes the same colony as
  // the one applied at the start.
  EXPECT_EQ(form.Colony(), ParseColony("plain:bounds=none"));
  EXPECT_EQ(form.Message(), ParserMessage("plain:bounds=max-min"));
  EXPECT_EQ(Find<QComboBox>(form, "bounds")->currentIndex(), 0);
}

TEST(ColonyForm, TheTypedTextIsReadByItsButton) {
  ColonyForm form;
  // Setting the text alone applies nothing here, the click below does. The trailing line break
  // must not become part of the last value.
  Find<QPlainTextEdit>(form, "colonyText")->setPlainText("typed:walk=all,restart=4\n");
  Find<QPushButton>(form, "applyColonyText")->click();
  EXPECT_EQ(form.Colony(), ParseColony("typed:walk=all,restart=4"));
  EXPECT_EQ(Find<QComboBox>(form, "walk")->currentIndex(), 1);
}

TEST(ColonyForm, ANameOfAnotherColonyIsRefusedAsTheBatchRefusesIt) {
  ColonyForm form;
  form.SetTakenNames({"rule", "fast"});
  EXPECT_FALSE(form.ApplyText("fast:q0=0.5"));
  // The message is spelled out because ParseColony gets one colony's text at a time and cannot
  // know of a duplicate name.
  EXPECT_EQ(form.Message(), "Kolonie fast je volbou --colony zadána vícekrát");
  EXPECT_TRUE(form.ApplyText("slow:q0=0.5"));
}

struct TypedCase {
  const char* name;
  const char* box;
  const char* typed;
  QLocale::Language language;  // of the form, whose decimal separator is typed
  const char* key;             // the component's key of the --colony text
  const char* value;           // as --colony writes it
};

const TypedCase kTyped[] = {
    {"q0 with a decimal point", "q0", "0.875", QLocale::C, "q0", "0.875"},
    {"rho", "rho", "0.975", QLocale::C, "rho", "0.975"},
    {"the restart's share", "restartShare", "0.333", QLocale::C, "restart-share", "0.333"},
    {"q0 with a decimal comma", "q0", "0,875", QLocale::Czech, "q0", "0.875"},
    {"the restart's cycles", "restart", "25", QLocale::C, "restart", "25"},
};

// A box read at every key showed its value again with all its decimals and the cursor at the
// end, so that the next digit went past the last decimal.
TEST(ColonyForm, ANumberTypedIntoItsBoxIsReadAsTyped) {
  for (const TypedCase& c : kTyped) {
    ColonyForm form;
    // The boxes inherit the form's locale, so it has to be set before anything is typed.
    form.setLocale(QLocale(c.language));
    auto* box = Find<QAbstractSpinBox>(form, c.box);
    // With the old value selected, the first key replaces it. Otherwise the digits would be
    // inserted into the text already there.
    box->selectAll();
    QTest::keyClicks(box, c.typed);
    // A new form holds the rule's colony, and it must still do so while the number is only typed.
    EXPECT_EQ(form.Colony(), ParseColony("rule")) << c.name << ": read before Enter";
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(form.Colony(), ParseColony(std::string("rule:") + c.key + "=" + c.value)) << c.name;
    // The text carries a decimal point even where a comma was typed, as the comma separates keys
    // there.
    EXPECT_NE(form.Text().find(std::string(c.key) + "=" + c.value), std::string::npos) << c.name;
  }
}

enum class Commit { kEnter, kFocusOut };

struct DecimalCase {
  const char* name;
  QLocale::Language language;  // of the form
  const char* box;
  const char* typed;
  Commit commit;
  const char* key;    // the component's key of the --colony text
  const char* value;  // as --colony writes it
  const char* shown;  // by the box once it has read the value
};

// The mark typed does not decide the mark shown: 0.875 and 0,875 both end as 0,8750 under Czech
// and as 0.8750 under C, padded to the box's four decimals.
const DecimalCase kDecimals[] = {
    {"a point under Czech", QLocale::Czech, "q0", "0.875", Commit::kEnter, "q0", "0.875", "0,8750"},
    {"a comma under Czech", QLocale::Czech, "q0", "0,875", Commit::kEnter, "q0", "0.875", "0,8750"},
    {"a point under C", QLocale::C, "q0", "0.875", Commit::kEnter, "q0", "0.875", "0.8750"},
    {"a comma under C", QLocale::C, "q0", "0,875", Commit::kEnter, "q0", "0.875", "0.8750"},
    {"rho by a point under Czech, the focus leaving", QLocale::Czech, "rho", "0.975",
     Commit::kFocusOut, "rho", "0.975", "0,9750"},
    {"the restart's share by a comma under C, the focus leaving", QLocale::C, "restartShare",
     "0,333", Commit::kFocusOut, "restart-share", "0.333", "0.3330"},
};

// Under a Czech locale a point was no part of a number: "0.875" gave 0.
TEST(ColonyForm, ADecimalIsReadWithEitherMarkAndShownInTheFormsNotation) {
  for (const DecimalCase& c : kDecimals) {
    ColonyForm form;
    form.setLocale(QLocale(c.language));
    auto* box = Find<QDoubleSpinBox>(form, c.box);
    box->selectAll();
    QTest::keyClicks(box, c.typed);
    // The typed mark must stay as it is until the value is read, so nothing is rewritten under the
    // cursor.
    EXPECT_EQ(box->text().toStdString(), c.typed) << c.name << ": as typed before it is read";
    if (c.commit == Commit::kEnter) {
      QTest::keyClick(box, Qt::Key_Return);
    } else {
      // The event is sent straight to the box, so the test needs no active window. sendEvent
      // returns after the event was handled, which lets it live on the stack and the result be
      // checked right away.
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(box, &out);
    }
    EXPECT_EQ(form.Colony(), ParseColony(std::string("rule:") + c.key + "=" + c.value)) << c.name;
    EXPECT_EQ(box->text().toStdString(), c.shown) << c.name;
  }
}

/// The text box's lines as they are shown.
std::vector<QString> ShownLines(const QPlainTextEdit& text) {
  std::vector<QString> lines;
  // One block can be wrapped into several layout lines, so each is cut out of the block's text by
  // its start and length. Breaks between blocks are not part of any line returned.
  for (QTextBlock block = text.document()->begin(); block.isValid(); block = block.next()) {
    text.document()->documentLayout()->blockBoundingRect(block);  // lays the block out
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i)
      lines.push_back(
          block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength()));
  }
  return lines;
}

TEST(ColonyForm, TheTextsLinesEndBetweenKeys) {
  ColonyForm form;
  // The narrow width forces the long text to wrap.
  form.resize(330, 700);
  form.show();
  ASSERT_TRUE(form.ApplyText("long:preset=shortest,deposit=iteration-best,min-ratio=0.125"));
  auto* text = Find<QPlainTextEdit>(form, "colonyText");
  const std::vector<QString> lines = ShownLines(*text);
  // With a single line the loop would have no line end to check, so the test stops unless the text
  // really was broken.
  ASSERT_GT(lines.size(), 2u);
  QString joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    // The last line ends the text and has no key after it, so it needs no comma.
    if (i + 1 < lines.size()) {
      EXPECT_TRUE(lines[i].endsWith(',')) << lines[i].toStdString();
    }
    EXPECT_LE(text->fontMetrics().horizontalAdvance(lines[i]), text->viewport()->width())
        << lines[i].toStdString();
    joined += lines[i];
  }
  // Joined without separators, the lines must give the exact text: wrapping may neither drop nor
  // add a character.
  EXPECT_EQ(joined.toStdString(), form.Text());
  // Reading the box back shows that the line breaks do not change the colony or cause a refusal.
  Find<QPushButton>(form, "applyColonyText")->click();
  EXPECT_EQ(form.Message(), "");
  EXPECT_EQ(form.Colony(),
            ParseColony("long:preset=shortest,deposit=iteration-best,min-ratio=0.125"));
}

}  // namespace
}  // namespace antpath
