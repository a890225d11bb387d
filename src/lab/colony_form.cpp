/*
 * Edits one colony through controls and through its text, both on one path. A control's change
 * goes to Edit, which applies it to a copy, turns that into text and gives it to ApplyText; the
 * button below the text box calls ApplyText directly. Only a text that ParseColony accepts and
 * whose name is not taken replaces the stored colony, after which the controls and the text are
 * shown anew and colonyChanged is emitted. The stored colony is thus what counts, and the widgets
 * only mirror it.
 */
#include "lab/colony_form.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "lab/decimal_box.h"
#include "platform/app_error.h"

namespace antpath {

namespace {

// One row of a combo box. A row's position in its table is also its index in the box, so
// ShowChoice and the handlers in BuildControls go from value to index and back without data in the
// items; a box must therefore be filled from the same table its handler reads.
template <typename Value>
struct Choice {
  const char* label;
  Value value;
};

const Choice<DepositRule> kDeposits[] = {
    {"všichni příchozí (arrivals)", DepositRule::kArrivals},
    {"nejlepší dosud (best-so-far)", DepositRule::kBestSoFar},
    {"nejlepší z cyklu (iteration-best)", DepositRule::kIterationBest}};
const Choice<bool> kBounds[] = {{"bez mezí (none)", false}, {"meze max-min (max-min)", true}};
const Choice<Heuristic> kHeuristics[] = {{"délka hrany (edge)", Heuristic::kEdge},
                                         {"hrana a vzdálenost k cíli (goal)", Heuristic::kGoal}};
const Choice<WalkRule> kWalks[] = {{"do prvního příchodu (first-arrival)", WalkRule::kFirstArrival},
                                   {"všichni mravenci (all)", WalkRule::kAll}};
const Choice<DeadEnd> kDeadEnds[] = {{"chůze končí (end)", DeadEnd::kEnd},
                                     {"krok zpět (back)", DeadEnd::kBack},
                                     {"krok zpět a učení (learn)", DeadEnd::kLearn}};
// Two separate flags offered as one choice. The pair is (shortcut, replaceNodes), the order in
// which BuildControls unpacks it and ShowColony builds it.
const Choice<std::pair<bool, bool>> kLocalSearches[] = {{"žádné (none)", {false, false}},
                                                        {"zkratky (shortcut)", {true, false}},
                                                        {"náhrada uzlů (replace)", {false, true}},
                                                        {"obojí (shortcut+replace)", {true, true}}};

// N is deduced from the table, so a row added there appears in the box with no count to update.
template <typename Value, size_t N>
QComboBox* ChoiceBox(const char* objectName, const Choice<Value> (&choices)[N]) {
  auto* box = new QComboBox;
  box->setObjectName(objectName);
  for (const Choice<Value>& choice : choices) box->addItem(QString::fromUtf8(choice.label));
  return box;
}

// A value that is in no row leaves the box at the row it had.
template <typename Value, size_t N>
void ShowChoice(QComboBox* box, Value value, const Choice<Value> (&choices)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (choices[i].value == value) box->setCurrentIndex(static_cast<int>(i));
}

/// A real in [minimum, 1]; an open lower end is its smallest positive step.
QDoubleSpinBox* RealBox(const char* objectName, double minimum) {
  auto* box = new DecimalBox;
  box->setObjectName(objectName);
  // Rounds only what the box shows: a parsed 0.12345 appears with four decimals, while the colony
  // keeps it until this box's own value changes.
  box->setDecimals(4);
  box->setRange(minimum, 1);
  box->setSingleStep(0.01);
  // Read on Enter or when the focus leaves: a value read at every key would be shown again with
  // all its decimals while the next digit is still to come.
  box->setKeyboardTracking(false);
  return box;
}

/// The text with a line break after each comma past which the next key would not fit `width`
/// pixels: lines end between keys, never inside one.
QString BrokenBetweenKeys(const QString& text, const QFontMetrics& metrics, int width) {
  // The finished lines are in broken, the one being filled in line.
  QString broken, line;
  for (qsizetype from = 0; from < text.size();) {
    const qsizetype comma = text.indexOf(',', from);
    // A key keeps its comma; the last one, with no comma after it, runs to the end of the text.
    const qsizetype end = comma < 0 ? text.size() : comma + 1;
    const QString key = text.mid(from, end - from);
    // An empty line takes its key whatever the width, so a key wider than the box gets a line of
    // its own and no empty line arises. With room for 8 equally wide characters, "a=1,b=2,c=3"
    // fills the first line with "a=1,b=2," and breaks before "c=3", which would make 11.
    if (!line.isEmpty() && metrics.horizontalAdvance(line + key) > width) {
      broken += line + '\n';
      line.clear();
    }
    line += key;
    from = end;
  }
  return broken + line;
}

}  // namespace

ColonyForm::ColonyForm(QWidget* parent) : QWidget(parent) {
  // Comes first, since SetColony writes into the widgets made here.
  BuildControls();
  SetColony({"rule", {}});
}

void ColonyForm::BuildControls() {
  name = new QLineEdit;
  name->setObjectName("colonyName");
  deposit = ChoiceBox("deposit", kDeposits);
  rho = RealBox("rho", 0.0001);
  bounds = ChoiceBox("bounds", kBounds);
  minRatio = RealBox("minRatio", 0.0001);
  heuristic = ChoiceBox("heuristic", kHeuristics);
  walk = ChoiceBox("walk", kWalks);
  deadEnd = ChoiceBox("deadEnd", kDeadEnds);
  q0 = RealBox("q0", 0);
  local = ChoiceBox("local", kLocalSearches);
  restart = new QSpinBox;
  restart->setObjectName("restart");
  // The whole range of uint16_t, to which the handler below casts, so no value wraps. The minimum,
  // 0, is the one shown as the special text.
  restart->setRange(0, 65535);
  restart->setSpecialValueText(QString::fromUtf8("nikdy"));
  restart->setKeyboardTracking(false);
  restartShare = RealBox("restartShare", 0.0001);
  text = new QPlainTextEdit;
  text->setObjectName("colonyText");
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  text->setFixedHeight(text->fontMetrics().lineSpacing() * 4 + 12);
  // ShowText measures the viewport, so it is the viewport's resize events that are watched, not
  // those of the text box around it.
  text->viewport()->installEventFilter(this);
  auto* readText = new QPushButton(QString::fromUtf8("Použít text"));
  readText->setObjectName("applyColonyText");
  message = new QLabel;
  message->setObjectName("colonyMessage");
  message->setWordWrap(true);
  message->setStyleSheet("color: #b00020;");

  auto* form = new QFormLayout;
  form->addRow(QString::fromUtf8("Jméno:"), name);
  form->addRow(QString::fromUtf8("Ukládání feromonu:"), deposit);
  form->addRow(QString::fromUtf8("Persistence rho:"), rho);
  form->addRow(QString::fromUtf8("Meze feromonu:"), bounds);
  form->addRow(QString::fromUtf8("Poměr min/max:"), minRatio);
  form->addRow(QString::fromUtf8("Heuristika:"), heuristic);
  form->addRow(QString::fromUtf8("Chůze cyklu:"), walk);
  form->addRow(QString::fromUtf8("Slepá ulička:"), deadEnd);
  form->addRow(QString::fromUtf8("q0:"), q0);
  form->addRow(QString::fromUtf8("Lokální hledání:"), local);
  form->addRow(QString::fromUtf8("Restart po cyklech:"), restart);
  form->addRow(QString::fromUtf8("Podíl restartu:"), restartShare);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(form);
  layout->addWidget(new QLabel(QString::fromUtf8("Jako volba --colony:")));
  layout->addWidget(text);
  layout->addWidget(readText, 0, Qt::AlignRight);
  layout->addWidget(message);

  connect(name, &QLineEdit::editingFinished, this,
          [this] { Edit([this](StudyColony& c) { c.name = name->text().toStdString(); }); });
  // Uses activated, which is emitted for a choice of the user's but not for setCurrentIndex, so
  // ShowColony can set these boxes without starting an edit or blocking their signals. The slot
  // outlives this function and so holds its own copy of apply.
  const auto onIndex = [this](QComboBox* box, auto apply) {
    connect(box, &QComboBox::activated, this,
            [this, apply](int index) { Edit([&](StudyColony& c) { apply(c.variant, index); }); });
  };
  onIndex(deposit, [](ColonyVariant& v, int i) { v.deposit = kDeposits[i].value; });
  onIndex(bounds, [](ColonyVariant& v, int i) { v.maxMinBounds = kBounds[i].value; });
  onIndex(heuristic, [](ColonyVariant& v, int i) { v.heuristic = kHeuristics[i].value; });
  onIndex(walk, [](ColonyVariant& v, int i) { v.walk = kWalks[i].value; });
  onIndex(deadEnd, [](ColonyVariant& v, int i) { v.deadEnd = kDeadEnds[i].value; });
  onIndex(local, [](ColonyVariant& v, int i) {
    std::tie(v.shortcut, v.replaceNodes) = kLocalSearches[i].value;
  });
  // The pointer to member lets one slot serve each float component. Unlike activated, valueChanged
  // is emitted for setValue too, so a box connected here also needs a blocker in ShowColony.
  const auto onReal = [this](QDoubleSpinBox* box, float ColonyVariant::*component) {
    connect(box, &QDoubleSpinBox::valueChanged, this, [this, component](double value) {
      Edit([&](StudyColony& c) { c.variant.*component = static_cast<float>(value); });
    });
  };
  onReal(rho, &ColonyVariant::persistence);
  onReal(minRatio, &ColonyVariant::minRatio);
  onReal(q0, &ColonyVariant::q0);
  onReal(restartShare, &ColonyVariant::restartShare);
  connect(restart, &QSpinBox::valueChanged, this, [this](int value) {
    Edit([&](StudyColony& c) { c.variant.restartAfter = static_cast<uint16_t>(value); });
  });
  // Line breaks are dropped wherever they stand, so one typed inside a key joins its halves again:
  // "rho=0." and "5" on two lines are read as "rho=0.5".
  connect(readText, &QPushButton::clicked, this,
          [this] { ApplyText(text->toPlainText().remove('\n').trimmed().toStdString()); });
}

// Takes the colony as given, with no parsing and no check of taken names, and emits no
// colonyChanged, so a caller that loads a colony is not told of its own change.
void ColonyForm::SetColony(const StudyColony& shown) {
  colony = shown;
  ShowColony();
  ShowMessage("");
}

std::string ColonyForm::Text() const {
  return ColonyText(colony);
}

bool ColonyForm::ApplyText(const std::string& typed) {
  // Parsed into a local, so that a throw leaves the stored colony untouched. Only an AppError
  // becomes a message; other exceptions pass on to the caller.
  StudyColony parsed;
  try {
    parsed = ParseColony(typed);
  } catch (const AppError& error) {
    ShowMessage(error.what());
    return false;
  }
  if (std::find(takenNames.begin(), takenNames.end(), parsed.name) != takenNames.end()) {
    ShowMessage("Kolonie " + parsed.name + " je volbou --colony zadána vícekrát");
    return false;
  }
  // Nothing refuses the text from here on. The colony is stored before ShowColony reads it, and
  // the signal goes last, so that its receivers find the new colony, controls and message.
  colony = std::move(parsed);
  ShowColony();
  ShowMessage("");
  emit colonyChanged();
  return true;
}

std::string ColonyForm::Message() const {
  return message->text().toStdString();
}

void ColonyForm::ShowColony() {
  // Signals of the number boxes are edits of the user's; showing a colony is none.
  const QSignalBlocker blockers[] = {QSignalBlocker(rho), QSignalBlocker(minRatio),
                                     QSignalBlocker(q0), QSignalBlocker(restart),
                                     QSignalBlocker(restartShare)};
  const ColonyVariant& v = colony.variant;
  // Needs no blocker, since setText emits no editingFinished.
  name->setText(QString::fromStdString(colony.name));
  ShowChoice(deposit, v.deposit, kDeposits);
  rho->setValue(v.persistence);
  ShowChoice(bounds, v.maxMinBounds, kBounds);
  minRatio->setValue(v.minRatio);
  // Without bounds the ratio is still shown and kept, but cannot be edited.
  minRatio->setEnabled(v.maxMinBounds);
  ShowChoice(heuristic, v.heuristic, kHeuristics);
  ShowChoice(walk, v.walk, kWalks);
  ShowChoice(deadEnd, v.deadEnd, kDeadEnds);
  q0->setValue(v.q0);
  ShowChoice(local, std::pair(v.shortcut, v.replaceNodes), kLocalSearches);
  restart->setValue(v.restartAfter);
  restartShare->setValue(v.restartShare);
  ShowText();
}

void ColonyForm::ShowText() {
  // The document's margin lies inside the viewport on both sides: a viewport of 300 pixels with a
  // margin of 4 leaves 292 for the text.
  const int width =
      text->viewport()->width() - 2 * static_cast<int>(text->document()->documentMargin());
  // Kept so that eventFilter can tell an untouched text from one being edited.
  shownText = BrokenBetweenKeys(QString::fromStdString(Text()), text->fontMetrics(), width);
  text->setPlainText(shownText);
}

bool ColonyForm::eventFilter(QObject* watched, QEvent* event) {
  // Broken again for the new width, unless the user has begun to edit it.
  if (watched == text->viewport() && event->type() == QEvent::Resize &&
      text->toPlainText() == shownText)
    ShowText();
  // The base class returns false, so the viewport still gets the event and handles its own resize.
  return QWidget::eventFilter(watched, event);
}

// Going through the text holds a control to the same rules as typed input. On a refusal ShowColony
// puts the control back to the stored value and leaves ApplyText's message standing, which
// SetColony would clear. Either way the text box is rewritten from the stored colony.
void ColonyForm::Edit(const std::function<void(StudyColony&)>& change) {
  StudyColony edited = colony;
  change(edited);
  if (!ApplyText(ColonyText(edited))) ShowColony();
}

void ColonyForm::ShowMessage(const std::string& shown) {
  message->setText(QString::fromStdString(shown));
  // A hidden label takes no room in the layout.
  message->setVisible(!shown.empty());
}

}  // namespace antpath
