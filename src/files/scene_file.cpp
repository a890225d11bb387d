#include "files/scene_file.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <set>
#include <vector>

#include "files/bounded_file.h"
#include "files/map_limits.h"
#include "files/text_lines.h"
#include "platform/app_error.h"
#include "platform/file_io.h"
#include "platform/number_text.h"

namespace antpath {

namespace {

using Fields = std::vector<std::string_view>;

// Without a format, to_chars gives the shortest text that identifies the double, with a decimal
// point in any locale. Such a text has at most 24 characters, so the buffer suffices and the
// result's error code is not asked.
std::string Real(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string Real(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string PointLine(const char* name, const ScenePoint& point) {
  return std::string(name) + " " + FormatWhole(point.x) + " " + FormatWhole(point.y) + "\r\n";
}

// One statement split into fields: index 0 is the keyword, the values start at 1. The accessors do
// not check the index, so ExpectValues must come before them. Name and fields are references, so
// the object is good only within the loop turn that made it.
class SceneLine {
 public:
  SceneLine(const std::string& file, int line, const Fields& fields)
      : file(file), line(line), fields(fields) {}

  [[noreturn]] void Refuse(const std::string& what) const {
    throw AppError("Soubor scény " + file + ", řádek " + FormatWhole(line) + ": " + what);
  }

  void ExpectValues(size_t count) const {
    // The keyword takes a field too: 'area 10 20' has three fields and two values.
    if (fields.size() != count + 1)
      Refuse("'" + std::string(fields[0]) + "' čeká " + FormatWhole(static_cast<int64_t>(count)) +
             " hodnot, ne " + FormatWhole(static_cast<int64_t>(fields.size() - 1)));
  }

  // The bounds are inclusive and must lie within 0 to 65535, or the cast would change the value.
  uint16_t Whole(size_t index, int low, int high) const {
    const std::optional<int32_t> value = ParseInteger(fields[index]);
    if (!value || *value < low || *value > high)
      Refuse("hodnota musí být celé číslo od " + FormatWhole(low) + " do " + FormatWhole(high) +
             ", ne '" + std::string(fields[index]) + "'");
    return static_cast<uint16_t>(*value);
  }

  /// A corner or the robot: rounded once to the float a model holds.
  float Finite(size_t index) const { return Checked(ParseFloat(fields[index], "."), index); }
  /// A length or place in metres, kept as the double the map gave.
  double FiniteDouble(size_t index) const { return Checked(ParseReal(fields[index], "."), index); }

  // With strictly set, low itself is refused too. The value must already be finite, because a NaN
  // would pass both comparisons; the message shows low as a whole number.
  template <typename Real>
  Real AtLeast(Real value, size_t index, Real low, bool strictly) const {
    if (value < low || (strictly && value == low))
      Refuse("hodnota musí být " + std::string(strictly ? "větší než " : "nejméně ") +
             FormatWhole(static_cast<int64_t>(low)) + ", ne '" + std::string(fields[index]) + "'");
    return value;
  }

  std::string_view Keyword() const { return fields[0]; }

 private:
  template <typename Real>
  Real Checked(std::optional<Real> value, size_t index) const {
    if (!value || !std::isfinite(*value))
      Refuse("hodnota musí být konečné číslo s desetinnou tečkou, ne '" +
             std::string(fields[index]) + "'");
    return *value;
  }

  const std::string& file;
  int line;
  const Fields& fields;
};

// The far edge is included: in an area 100 wide, x may be 0 to 100. The scene's size must be set
// before this is called.
ScenePoint PointOf(const SceneLine& line, const MapScene& scene) {
  line.ExpectValues(2);
  return {line.Whole(1, 0, scene.sizeX), line.Whole(2, 0, scene.sizeY)};
}

SceneBox BoxOf(const SceneLine& line) {
  line.ExpectValues(4);
  // Braces evaluate from left to right, so the first bad corner value is the one reported.
  const SceneBox box{line.Finite(1), line.Finite(2), line.Finite(3), line.Finite(4)};
  // Equal corners pass, so a box may have no width or no height. Its corners are not compared with
  // the area.
  if (box.x1 > box.x2 || box.y1 > box.y2)
    line.Refuse("první roh krabice leží vpravo od druhého nebo nad ním");
  return box;
}

/// Reads one statement after `area` into the scene.
void ReadStatement(const SceneLine& line, MapScene& scene, std::set<std::string_view>& seen) {
  const std::string_view keyword = line.Keyword();
  // Boxes may repeat, so they leave before the test for a second statement of the same kind.
  if (keyword == "box") {
    scene.boxes.push_back(BoxOf(line));
    return;
  }
  // Unknown words stop here, which leaves `world` as the only keyword for the last branch.
  if (keyword != "robot" && keyword != "start" && keyword != "goal" && keyword != "world")
    line.Refuse("neznámý příkaz '" + std::string(keyword) +
                "' (známé: robot, start, goal, world, box)");
  // The set holds views into the scene's text, which stays in place while SceneOf runs; insert
  // tells by false that the keyword was there already.
  if (!seen.insert(keyword).second) line.Refuse("'" + std::string(keyword) + "' podruhé");
  if (keyword == "robot") {
    line.ExpectValues(1);
    // A robot of 0 is allowed, whereas the metres per unit of `world` must be above 0.
    scene.robot = line.AtLeast(line.Finite(1), 1, 0.0f, false);
  } else if (keyword == "start") {
    scene.start = PointOf(line, scene);
  } else if (keyword == "goal") {
    scene.goal = PointOf(line, scene);
  } else {
    line.ExpectValues(3);
    scene.world = WorldPlacement{line.AtLeast(line.FiniteDouble(1), 1, 0.0, true),
                                 line.FiniteDouble(2), line.FiniteDouble(3)};
  }
}

}  // namespace

// An optional part that is not set leaves no line, so it is read back as not set; boxes keep their
// order.
std::string SceneFileText(const MapScene& scene) {
  std::string text = std::string(kSceneFileMark) + "\r\n";
  text += "area " + FormatWhole(scene.sizeX) + " " + FormatWhole(scene.sizeY) + "\r\n";
  if (scene.robot) text += "robot " + Real(*scene.robot) + "\r\n";
  if (scene.start) text += PointLine("start", *scene.start);
  if (scene.goal) text += PointLine("goal", *scene.goal);
  if (scene.world)
    text += "world " + Real(scene.world->metresPerUnit) + " " + Real(scene.world->originX) + " " +
            Real(scene.world->originY) + "\r\n";
  for (const SceneBox& box : scene.boxes)
    text += "box " + Real(box.x1) + " " + Real(box.y1) + " " + Real(box.x2) + " " + Real(box.y2) +
            "\r\n";
  return text;
}

void WriteSceneFile(const std::filesystem::path& file, const MapScene& scene) {
  ReplaceFileAtomically(file, SceneFileText(scene));
}

MapScene SceneOf(std::string_view text, const std::string& file) {
  TextLines lines(text);
  std::string_view line;
  MapScene scene;
  bool hasArea = false;
  std::set<std::string_view> seen;
  if (!lines.Next(line) || line != kSceneFileMark)
    throw AppError("Soubor scény " + file + ", řádek 1: první řádek musí být '" +
                   std::string(kSceneFileMark) + "'");
  while (lines.Next(line)) {
    const Fields fields = SplitFields(line);
    // The empty test comes first, as front needs a field. A '#' starts a comment only as the first
    // character of the first field; after the values it would count as one more field and be
    // refused.
    if (fields.empty() || fields[0].front() == '#') continue;
    const SceneLine statement(file, lines.Number(), fields);
    // Once the area is known, a second `area` goes to ReadStatement and is refused there as an
    // unknown statement.
    if (hasArea) {
      ReadStatement(statement, scene, seen);
      continue;
    }
    if (fields[0] != "area") statement.Refuse("čekán řádek 'area W H'");
    statement.ExpectValues(2);
    scene.sizeX = statement.Whole(1, 1, 65535);
    scene.sizeY = statement.Whole(2, 1, 65535);
    hasArea = true;
  }
  // Reached when nothing but empty lines and comments follows the mark.
  if (!hasArea) throw AppError("Soubor scény " + file + ": chybí řádek 'area W H'");
  return scene;
}

MapScene ReadSceneFile(const std::filesystem::path& file) {
  return SceneOf(ReadBoundedFile(file, kSceneFileLimit), file.string());
}

}  // namespace antpath
