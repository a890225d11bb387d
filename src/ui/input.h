#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class QCheckBox;
class QLineEdit;
class tYard;

/// An edit field as the reading routines see it: its name, its text and the keyboard focus.
/// The window passes its QLineEdit controls; the batch runner passes named texts.
class InputField {
 public:
  InputField(QLineEdit* edit);  // NOLINT(google-explicit-constructor): fields pass as they are
  InputField(std::string name, std::string text);

  std::string Name() const;
  std::string Text() const;
  /// Gives the field the keyboard focus when it can take it.
  void Focus() const;

 private:
  QLineEdit* edit = nullptr;
  std::string name;
  std::string text;
};

/// A check box as the validators see it: ticked or not.
class TickBox {
 public:
  TickBox(QCheckBox* box);  // NOLINT(google-explicit-constructor)
  TickBox(bool ticked);     // NOLINT(google-explicit-constructor)

  bool Ticked() const;

 private:
  bool ticked;
};

/// The text as the reading routines read it: without blanks and control characters around it.
std::string_view Trimmed(std::string_view text);

/// The field's real number in the user's notation, rounded to the nearest float; 0 when it is
/// empty. Text that is no number, or a number beyond the float range, gives the field the focus
/// and raises AppError "'text' není reálné číslo" with the text as it stands in the field.
float ReadRealEdit(const InputField& field);
/// The field's whole number (signed 32-bit range) modulo 65536; 0 when it is empty. Text that
/// is no number gives the field the focus and raises AppError "'text' není celé číslo".
uint16_t ReadIntEdit(const InputField& field);

/// The validators show their own messages and answer whether the action may go on.
bool ValidIntEdits(const InputField& a, const InputField& b);
bool ValidRealEdits(const InputField& a, const InputField& b);
bool ValidModelSize(const InputField& x, const InputField& y);
bool ValidStartGoal(const tYard& yard, const InputField& startX, const InputField& startY,
                    const InputField& goalX, const InputField& goalY);
bool ValidBlock(const tYard& yard, const InputField& positionX, const InputField& positionY,
                const InputField& sizeX, const InputField& sizeY);
bool ValidStrategy(const InputField& strategy);
bool ValidStopCriteria(const InputField& cycles, const InputField& goalHits,
                       const InputField& timeMs, const InputField& pathLength, TickBox cyclesOn,
                       TickBox goalHitsOn, TickBox timeOn, TickBox pathLengthOn);
