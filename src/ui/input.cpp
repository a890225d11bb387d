#include "ui/input.h"

#include <QCheckBox>
#include <QLineEdit>
#include <cmath>
#include <string_view>
#include <utility>

#include "files/number_text.h"
#include "platform/app_error.h"
#include "platform/dialogs.h"
#include "platform/locale.h"
#include "search/yard.h"

using namespace antpath;

InputField::InputField(QLineEdit* edit) : edit(edit) {}

InputField::InputField(std::string name, std::string text)
    : name(std::move(name)), text(std::move(text)) {}

std::string InputField::Name() const {
  return edit ? edit->objectName().toStdString() : name;
}

std::string InputField::Text() const {
  return edit ? edit->text().toStdString() : text;
}

void InputField::Focus() const {
  // isVisible and isEnabled also hold for the panels that contain the field.
  if (edit && edit->isVisible() && edit->isEnabled()) edit->setFocus(Qt::OtherFocusReason);
}

TickBox::TickBox(QCheckBox* box) : ticked(box->isChecked()) {}

TickBox::TickBox(bool ticked) : ticked(ticked) {}

bool TickBox::Ticked() const {
  return ticked;
}

namespace {

bool IsBlankOrControl(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code <= 0x20 || code == 0x7F;
}

}  // namespace

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

namespace {

[[noreturn]] void Refuse(const InputField& field, const char* what) {
  field.Focus();
  // Appended piece by piece: GCC 12 misreads "literal" + std::string&& under -O2 (-Wrestrict).
  std::string message = "'";
  message += field.Text();
  message += "' ";
  message += what;
  throw AppError(message);
}

}  // namespace

float ReadRealEdit(const InputField& field) {
  const std::string text = field.Text();
  const std::string_view trimmed = Trimmed(text);
  if (trimmed.empty()) return 0;
  const std::optional<float> value = ParseFloat(trimmed, UserLocale().decimalSeparator);
  if (!value) Refuse(field, "není reálné číslo");
  return *value;
}

uint16_t ReadIntEdit(const InputField& field) {
  const std::string text = field.Text();
  const std::string_view trimmed = Trimmed(text);
  if (trimmed.empty()) return 0;
  const std::optional<int32_t> value = ParseInteger(trimmed);
  if (!value) Refuse(field, "není celé číslo");
  return static_cast<uint16_t>(static_cast<uint32_t>(*value));  // modulo 65536
}

bool ValidIntEdits(const InputField& a, const InputField& b) {
  return ReadIntEdit(a) != 0 && ReadIntEdit(b) != 0;
}

bool ValidRealEdits(const InputField& a, const InputField& b) {
  static constexpr const char* kEvaporationField = "epec";
  static constexpr const char* kEvaporationRange =
      "Koeficient odpařování feromonu musí být v intervalu (0,1>";
  bool ok = ReadRealEdit(a) > 0 && ReadRealEdit(b) > 0;
  if (a.Name() == kEvaporationField && ReadRealEdit(a) > 1) {
    ShowMessage(kEvaporationRange);
    ok = false;
  }
  if (b.Name() == kEvaporationField && ReadRealEdit(b) > 1) {
    ShowMessage(kEvaporationRange);
    ok = false;
  }
  return ok;
}

bool ValidModelSize(const InputField& x, const InputField& y) {
  if (ReadIntEdit(x) >= 3 && ReadIntEdit(y) >= 3) return true;
  ShowMessage("Minimální rozměr modelu je 3x3.");
  return false;
}

namespace {

// The point in the fields (x, y) lies on or inside the obstacle as entered; y is read only when
// x lies within the obstacle's columns.
bool PointInBlock(const tblock& block, const InputField& x, const InputField& y) {
  const uint16_t px = ReadIntEdit(x);
  if (!(block.x1 <= px && px <= block.x2)) return false;
  const uint16_t py = ReadIntEdit(y);
  return block.y1 <= py && py <= block.y2;
}

}  // namespace

bool ValidStartGoal(const tYard& yard, const InputField& startX, const InputField& startY,
                    const InputField& goalX, const InputField& goalY) {
  bool ok = true;
  if (ReadIntEdit(startX) > yard.sizeX || ReadIntEdit(startY) > yard.sizeY ||
      ReadIntEdit(goalY) > yard.sizeY || ReadIntEdit(goalX) > yard.sizeX) {
    ShowMessage("Zkontrolujte zadane hodnoty, startovni nebo cilovy bod mimo rozsah");
    ok = false;
  }
  if (ok && ReadIntEdit(startX) == ReadIntEdit(goalX) &&
      ReadIntEdit(startY) == ReadIntEdit(goalY)) {
    ShowMessage("Startovní a cílový bod se musí lišit");
    ok = false;
  }
  for (const auto& block : yard.blocks) {
    if (PointInBlock(*block, startX, startY) || PointInBlock(*block, goalX, goalY)) {
      ShowMessage(
          "Startovní nebo cílový bod nesmí být uvnitř přákážky, zkontrolujte zadané parametry.");
      ok = false;
      break;
    }
  }
  return ok;
}

namespace {

// The new obstacle lies within the model, borders included; the fields are read as the tests
// need them, position x first.
bool BlockWithinModel(const tYard& yard, const InputField& positionX, const InputField& positionY,
                      const InputField& sizeX, const InputField& sizeY) {
  const float px = ReadRealEdit(positionX);
  if (!(px <= yard.sizeX && px >= 0)) return false;
  const float w = ReadRealEdit(sizeX);
  if (!(w <= yard.sizeX && w >= 0)) return false;
  const float py = ReadRealEdit(positionY);
  if (!(py <= yard.sizeY && py >= 0)) return false;
  const float h = ReadRealEdit(sizeY);
  if (!(h <= yard.sizeY && h >= 0)) return false;
  // The sums are floats, as the obstacle's far edges will be.
  const float top = py + h;
  const float right = px + w;
  return top <= yard.sizeY && top >= 0 && right <= yard.sizeX && right >= 0;
}

bool BlockWithinBlock(const tblock& block, float px, float py, float w, float h) {
  return px >= block.x1 && py >= block.y1 && px + w <= block.x2 && py + h <= block.y2;
}

}  // namespace

bool ValidBlock(const tYard& yard, const InputField& positionX, const InputField& positionY,
                const InputField& sizeX, const InputField& sizeY) {
  if (!BlockWithinModel(yard, positionX, positionY, sizeX, sizeY)) {
    ShowMessage("Překážka nesmí ležet mimo model, zkontrolujte zadané parametry.");
    return false;
  }
  if (yard.blockCount == 0) return true;
  const float px = ReadRealEdit(positionX);
  const float py = ReadRealEdit(positionY);
  const float w = ReadRealEdit(sizeX);
  const float h = ReadRealEdit(sizeY);
  for (const auto& block : yard.blocks) {
    if (BlockWithinBlock(*block, px, py, w, h)) {
      ShowMessage("Překážka nesmí ležet uvnitř další překážky, zkontrolujte zadané parametry.");
      return false;
    }
  }
  return true;
}

bool ValidStrategy(const InputField& strategy) {
  const uint16_t value = ReadIntEdit(strategy);
  if (value >= 1 && value <= 5) return true;
  ShowMessage("Zkontrolujte strategii ukládání feromonové stopy.");
  return false;
}

bool ValidStopCriteria(const InputField& cycles, const InputField& goalHits,
                       const InputField& timeMs, const InputField& /*pathLength*/, TickBox cyclesOn,
                       TickBox goalHitsOn, TickBox timeOn, TickBox /*pathLengthOn*/) {
  const uint16_t cycleLimit = ReadIntEdit(cycles);
  const uint16_t goalHitLimit = ReadIntEdit(goalHits);
  const uint16_t timeLimit = ReadIntEdit(timeMs);
  const int criteria = (cycleLimit != 0 && cyclesOn.Ticked()) +
                       (goalHitLimit != 0 && goalHitsOn.Ticked()) +
                       (timeLimit != 0 && timeOn.Ticked());
  bool ok = criteria >= 1;
  if (!cyclesOn.Ticked() && !goalHitsOn.Ticked() && !timeOn.Ticked()) {
    ShowMessage("Je nutné zadat alespoň jeden parametr ukončení běhu programu.");
    ok = false;
  }
  if (cycleLimit == 0 || goalHitLimit == 0 || timeLimit == 0) {
    ShowMessage("Zkontrolujte zadané parametry.");
  }
  return ok;
}
