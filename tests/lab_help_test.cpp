// antpath-lab explains itself: every control says what it does, F1 opens the formulas of the
// colony, and the About box names the version.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <string>

#include "lab/lab_help.h"
#include "lab/lab_window.h"
#include "platform/version.h"

namespace antpath {
namespace {

bool IsInput(const QWidget* widget) {
  return qobject_cast<const QAbstractButton*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget) ||
         qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
         qobject_cast<const QAbstractSlider*>(widget) ||
         qobject_cast<const QAbstractItemView*>(widget);
}

/// A part Qt makes of a widget of its own: a spin box's line edit, a tab bar's buttons, a scroll
/// bar, a menu's or a tool bar's extension.
bool IsQtsOwnPart(const QWidget* widget) {
  if (widget->objectName().startsWith("qt_") || qobject_cast<const QScrollBar*>(widget))
    return true;
  for (const QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget())
    if (IsInput(up) || qobject_cast<const QTabBar*>(up)) return true;
  return false;
}

TEST(LabHelp, EveryControlOfTheWindowHasATip) {
  LabWindow window;
  window.resize(1280, 800);
  window.show();
  int controls = 0;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!IsInput(widget) || IsQtsOwnPart(widget)) continue;
    ++controls;
    EXPECT_FALSE(widget->toolTip().trimmed().isEmpty())
        << widget->metaObject()->className() << " " << widget->objectName().toStdString();
  }
  EXPECT_GT(controls, 50);
}

/// The text of a window ShowColonyHelp or ShowAbout opened under `window`.
QString ShownText(const QWidget& window, const char* objectName) {
  const auto* dialog = window.findChild<QDialog*>(objectName);
  if (dialog == nullptr || !dialog->isVisible()) return {};
  return dialog->findChild<QTextBrowser*>()->toPlainText();
}

TEST(LabHelp, F1ShowsTheRulesAsFormulas) {
  LabWindow window;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_F1);
  const QString text = ShownText(window, "colonyHelp");
  // Sub- and superscripts read as plain text run together: τ_ij^α η_ij^β.
  for (const char* formula :
       {"pij = τijα · ηijβ / Σk τikα · ηikβ", "Δτ = q · f", "R = 1,5 · |start − cíl|",
        "τij ← ρ · τij + Σ Δτij", "τmax = Δτ(Lbest) / (1 − ρ)", "τmin = poměr · τmax",
        "τ ← τ + podíl · (τ0 − τ)", "pravděpodobností q0"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(formula))) << formula;
  // The deposit strategies' rows: strategy, q, f, amount.
  for (const char* row :
       {"1\n2\n1\n2", "2\n1\n1\n1", "3\n1\nR / L\nR / L", "4\n2\n1\n2", "5\n2\nR / L\n2 · R / L"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(row))) << row;
  EXPECT_TRUE(ColonyHelpHtml().contains("<sup>α</sup>"));
}

TEST(LabHelp, AboutNamesTheVersionAndTheLicence) {
  LabWindow window;
  window.show();
  ShowAbout(&window);
  const QString text = ShownText(window, "about");
  EXPECT_TRUE(text.contains(QString::fromStdString(VersionLine("antpath-lab")).trimmed()))
      << text.toStdString();
  EXPECT_TRUE(text.contains("MIT"));
}

}  // namespace
}  // namespace antpath
