/*
 * Turns a change schedule into text and back. Reading goes line by line: a line is split into
 * fields, wrapped in a ChangeLine that checks and converts them, and ReadStatement picks the
 * checks by the verb in field 1. The first refusal throws, so a caller gets the whole schedule or
 * none. Writing takes the same statements the other way, and both directions share one table of
 * setting words.
 */
#include "files/change_schedule.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "files/bounded_file.h"
#include "files/text_lines.h"
#include "platform/app_error.h"
#include "platform/file_io.h"
#include "platform/number_text.h"

namespace antpath {

namespace {

using Fields = std::vector<std::string_view>;

struct SettingWord {
  const char* word;
  ColonySetting setting;
};

// Used both to write and to read, so a word changed here changes the two together; the list of
// known words in ReadStatement's refusal is separate text.
const SettingWord kSettingWords[] = {{"alpha", ColonySetting::kAlpha},
                                     {"beta", ColonySetting::kBeta},
                                     {"rho", ColonySetting::kRho},
                                     {"ants", ColonySetting::kAnts},
                                     {"q0", ColonySetting::kQ0}};

// Without a precision, to_chars gives the shortest text that reads back as the same float, with a
// decimal point in any locale: 0.1f becomes "0.1". Such a text fits well within 32 characters.
std::string Real(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string BoxText(const ChangeBox& box) {
  return Real(box.x1) + " " + Real(box.y1) + " " + Real(box.x2) + " " + Real(box.y2);
}

std::string PointText(const ChangePoint& point) {
  return FormatWhole(point.x) + " " + FormatWhole(point.y);
}

// The number of ants shares the float field of the real settings but is written as a whole number,
// as Whole would refuse a fraction or an exponent on reading.
std::string SettingText(const SceneChange& change) {
  for (const SettingWord& word : kSettingWords)
    if (word.setting == change.setting)
      return std::string(word.word) + " " +
             (change.setting == ColonySetting::kAnts
                  ? FormatWhole(static_cast<int64_t>(change.value))
                  : Real(change.value));
  return "";
}

std::string StatementText(const SceneChange& change) {
  // Boxes count from 0 in memory and from 1 in the file, so index 0 is written as 1. Widening to
  // 64 bits first keeps the addition from wrapping.
  const std::string index = FormatWhole(int64_t{change.index} + 1);
  switch (change.kind) {
    case ChangeKind::kAddBox:
      return "add " + BoxText(change.box);
    case ChangeKind::kMoveBox:
      return "move " + index + " " + BoxText(change.box);
    case ChangeKind::kRemoveBox:
      return "remove " + index;
    case ChangeKind::kMoveStart:
      return "start " + PointText(change.point);
    case ChangeKind::kMoveGoal:
      return "goal " + PointText(change.point);
    case ChangeKind::kSetting:
      return SettingText(change);
  }
  return "";
}

/// One line of the file, read field by field; every refusal names the file, the line and its
/// text.
class ChangeLine {
 public:
  // Keeps references to the file name and the fields and a view of the text, so all three must
  // outlive this object.
  ChangeLine(const std::string& file, int number, std::string_view text, const Fields& fields)
      : file(file), number(number), text(text), fields(fields) {}

  [[noreturn]] void Refuse(const std::string& what) const {
    throw AppError("Soubor změn " + file + ", řádek " + FormatWhole(number) + " '" +
                   std::string(text) + "': " + what);
  }

  // The 2 stands for the cycle and the verb. "5 add 1 2 3" has five fields where add needs six,
  // and is refused as 3 values instead of 4. Call this before reading values, because the readers
  // below index the fields without a bounds check.
  void ExpectValues(size_t count) const {
    if (fields.size() != count + 2)
      Refuse("'" + std::string(fields[1]) + "' čeká " + FormatWhole(static_cast<int64_t>(count)) +
             " hodnot, ne " + FormatWhole(static_cast<int64_t>(fields.size() - 2)));
  }

  // The index counts from the start of the line: 0 is the cycle, 2 the first value. Both ends of
  // the range are allowed.
  int32_t Whole(size_t index, int32_t low, int32_t high) const {
    const std::optional<int32_t> value = ParseInteger(fields[index]);
    if (!value || *value < low || *value > high)
      Refuse("hodnota musí být celé číslo od " + FormatWhole(low) + " do " + FormatWhole(high) +
             ", ne '" + std::string(fields[index]) + "'");
    return *value;
  }

  // Infinities and NaN are refused here, so the comparisons in Within and Box need not deal with
  // them.
  float Finite(size_t index) const {
    const std::optional<float> value = ParseFloat(fields[index], ".");
    if (!value || !std::isfinite(*value))
      Refuse("hodnota musí být konečné číslo s desetinnou tečkou, ne '" +
             std::string(fields[index]) + "'");
    return *value;
  }

  /// A real in [low, high], or in (low, high] when the low end is open.
  float Within(size_t index, float low, float high, bool lowOpen) const {
    const float value = Finite(index);
    // With the range 0 to 1, a 0 is refused when the low end is open, as for rho, and accepted
    // when it is closed, as for q0.
    if ((lowOpen ? !(value > low) : value < low) || value > high)
      Refuse("hodnota musí být číslo " + std::string(lowOpen ? "nad " : "od ") + Real(low) +
             " do " + Real(high) + ", ne '" + std::string(fields[index]) + "'");
    return value;
  }

  ChangeBox Box(size_t from) const {
    // Braces evaluate their items from left to right, so of several bad corners the leftmost is
    // the one reported.
    const ChangeBox box{Finite(from), Finite(from + 1), Finite(from + 2), Finite(from + 3)};
    // Equal coordinates pass, so a box may have no width or height.
    if (box.x1 > box.x2 || box.y1 > box.y2)
      Refuse("první roh krabice leží vpravo od druhého nebo nad ním");
    return box;
  }

  ChangePoint Point(size_t from) const {
    // The range given to Whole is that of uint16_t, so the casts lose nothing.
    return {static_cast<uint16_t>(Whole(from, 0, 65535)),
            static_cast<uint16_t>(Whole(from + 1, 0, 65535))};
  }

  std::string_view Field(size_t index) const { return fields[index]; }
  size_t FieldCount() const { return fields.size(); }

 private:
  const std::string& file;
  int number;
  std::string_view text;
  const Fields& fields;
};

void ReadSetting(const ChangeLine& line, ColonySetting setting, SceneChange& change) {
  line.ExpectValues(1);
  change.kind = ChangeKind::kSetting;
  change.setting = setting;
  // Just under the largest float: alpha and beta are in effect bounded only from below, while
  // Within still has a top to compare with and to print.
  constexpr float kNoTop = 3.4e38f;
  switch (setting) {
    case ColonySetting::kAlpha:
    case ColonySetting::kBeta:
      change.value = line.Within(2, 0, kNoTop, false);
      break;
    case ColonySetting::kRho:
      change.value = line.Within(2, 0, 1, true);
      break;
    case ColonySetting::kQ0:
      change.value = line.Within(2, 0, 1, false);
      break;
    case ColonySetting::kAnts:
      // A float holds each whole number up to 65535 exactly, so the count survives the cast.
      change.value = static_cast<float>(line.Whole(2, 1, 65535));
      break;
  }
}

/// The change the statement after the cycle asks for.
void ReadStatement(const ChangeLine& line, SceneChange& change) {
  const std::string_view verb = line.Field(1);
  if (verb == "add") {
    line.ExpectValues(4);
    change.kind = ChangeKind::kAddBox;
    change.box = line.Box(2);
  } else if (verb == "move") {
    line.ExpectValues(5);
    change.kind = ChangeKind::kMoveBox;
    // Back to counting from 0: "move 1" gives index 0. The low bound of 1 keeps the subtraction
    // from going negative before the cast to unsigned.
    change.index = static_cast<uint32_t>(line.Whole(2, 1, 65535) - 1);
    change.box = line.Box(3);
  } else if (verb == "remove") {
    line.ExpectValues(1);
    change.kind = ChangeKind::kRemoveBox;
    change.index = static_cast<uint32_t>(line.Whole(2, 1, 65535) - 1);
  } else if (verb == "start" || verb == "goal") {
    line.ExpectValues(2);
    change.kind = verb == "start" ? ChangeKind::kMoveStart : ChangeKind::kMoveGoal;
    change.point = line.Point(2);
  } else {
    // Setting words are tried last; a match returns at once, so the refusal below is reached only
    // by a verb that no branch knows.
    for (const SettingWord& word : kSettingWords)
      if (verb == word.word) return ReadSetting(line, word.setting, change);
    line.Refuse("neznámá změna '" + std::string(verb) +
                "' (známé: add, move, remove, start, goal, alpha, beta, rho, ants, q0)");
  }
}

}  // namespace

std::string ChangeScheduleText(const ChangeSchedule& schedule) {
  std::string text = std::string(kChangeFileMark) + "\r\n";
  for (const SceneChange& change : schedule)
    text += FormatWhole(change.cycle) + " " + StatementText(change) + "\r\n";
  return text;
}

void WriteChangeSchedule(const std::filesystem::path& file, const ChangeSchedule& schedule) {
  ReplaceFileAtomically(file, ChangeScheduleText(schedule));
}

ChangeSchedule ChangeScheduleOf(std::string_view text, const std::string& file) {
  TextLines lines(text);
  std::string_view lineText;
  // A text without any line is refused like one with a wrong mark. The whole line must match, so
  // trailing spaces count as a difference.
  if (!lines.Next(lineText) || lineText != kChangeFileMark)
    throw AppError("Soubor změn " + file + ", řádek 1: první řádek musí být '" +
                   std::string(kChangeFileMark) + "'");
  ChangeSchedule schedule;
  while (lines.Next(lineText)) {
    const Fields fields = SplitFields(lineText);
    // Emptiness is tested first because front() needs a field. Only a # that opens the first field
    // makes a comment; in "5 # note" it is taken for the verb and refused.
    if (fields.empty() || fields[0].front() == '#') continue;
    const ChangeLine line(file, lines.Number(), lineText, fields);
    // Must come before ReadStatement, which reads field 1 unchecked, and before ExpectValues,
    // whose message subtracts 2 from the field count.
    if (fields.size() < 2) line.Refuse("za cyklem chybí změna");
    SceneChange change;
    change.cycle = static_cast<uint16_t>(line.Whole(0, 1, 65535));
    // Equal cycles are allowed and keep their file order: 5, 5, 7 passes, 7, 5 does not. Comparing
    // with the last entry is enough, as those before it are already in order.
    if (!schedule.empty() && change.cycle < schedule.back().cycle)
      line.Refuse("cyklus " + FormatWhole(change.cycle) + " leží před cyklem " +
                  FormatWhole(schedule.back().cycle) + " řádku předtím");
    ReadStatement(line, change);
    schedule.push_back(change);
  }
  return schedule;
}

ChangeSchedule ReadChangeSchedule(const std::filesystem::path& file) {
  // The bytes are a temporary that lives until ChangeScheduleOf returns, long enough for the views
  // into them.
  return ChangeScheduleOf(ReadBoundedFile(file, kChangeFileLimit), file.string());
}

}  // namespace antpath
