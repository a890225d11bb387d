/*
 * Parses the arguments of a conversion and builds the scene they ask for. Parsing settles which
 * options and files are present and keeps points and the robot size as text, since a point can be
 * judged only against the area of a scene that has been read. Building then reads the input, lays
 * the scenario's points over it, then the typed ones, and checks the resulting ends against the
 * boxes. Both stages leave through Refuse at the first problem found.
 */
#include "batch/convert_options.h"

#include <map>
#include <tuple>

#include "batch/option_words.h"
#include "files/any_scene.h"
#include "files/moving_ai_map.h"
#include "files/moving_ai_scenario.h"
#include "platform/number_text.h"
#include "study/run/refuse.h"

namespace antpath {

namespace {

// The field that takes the option's text unread, or null for --scenario and --problem, which
// SetOption handles itself. The pointer refers into options, so assigning through it sets the
// field.
std::optional<std::string>* ValueOf(ConvertOptions& options, const std::string& name) {
  if (name == "--start") return &options.start;
  if (name == "--goal") return &options.goal;
  if (name == "--robot") return &options.robot;
  return nullptr;
}

void SetOption(ConvertOptions& options, const std::string& name, const std::string& value,
               std::map<std::string, int>& seen) {
  // A name not yet in the map starts at 0, so the first use gives 1 and passes, and the second
  // gives 2 and is refused.
  if (++seen[name] > 1) Refuse("Volba " + name + " je zadána vícekrát");
  if (std::optional<std::string>* text = ValueOf(options, name)) {
    *text = value;
  } else if (name == "--scenario") {
    options.scenario = value;
  } else {
    // Reached by elimination, so it relies on the caller having passed the name through Known. A
    // name added there but not handled above would be read as a problem number.
    const std::optional<int32_t> problem = ParseInteger(value);
    if (!problem || *problem < 1)
      Refuse("Volba --problem: číslo úlohy musí být celé číslo od 1, ne '" + value + "'");
    options.problem = *problem;
  }
}

bool Known(const std::string& name) {
  return name == "--start" || name == "--goal" || name == "--robot" || name == "--scenario" ||
         name == "--problem";
}

/// A point typed as X,Y within the scene's area.
ScenePoint PointOf(const std::string& option, const std::string& text, const MapScene& scene) {
  const size_t comma = text.find(',');
  // For "3,4" the comma is at 1 and the parts are "3" and "4". Without a comma substr takes the
  // whole text as x, and y stays empty, which the next check refuses.
  const std::optional<int32_t> x = ParseInteger(text.substr(0, comma));
  const std::optional<int32_t> y =
      comma == std::string::npos ? std::nullopt : ParseInteger(text.substr(comma + 1));
  if (!x || !y) Refuse("Volba " + option + ": bod musí být X,Y celými čísly, ne '" + text + "'");
  // The far edges belong to the area: on a 10 x 10 scene 10,10 is accepted and 11,10 refused.
  // Negative values must be gone before the casts to uint16_t below, which would wrap them.
  if (*x < 0 || *y < 0 || *x > scene.sizeX || *y > scene.sizeY)
    Refuse("Volba " + option + ": bod " + text + " leží mimo plochu " + FormatWhole(scene.sizeX) +
           " x " + FormatWhole(scene.sizeY));
  return {static_cast<uint16_t>(*x), static_cast<uint16_t>(*y)};
}

float RobotOf(const std::string& text) {
  // Tries the decimal point first, then the decimal comma, so 0.5 and 0,5 are both accepted.
  std::optional<float> robot = ParseFloat(text, ".");
  if (!robot) robot = ParseFloat(text, ",");
  // Written as a negated comparison so that NaN, for which every comparison is false, is refused
  // along with negative numbers.
  if (!robot || !(*robot >= 0))
    Refuse("Volba --robot: velikost robota musí být nezáporné číslo, ne '" + text + "'");
  return *robot;
}

// Only the open interior counts: with a box from 2,2 to 5,5 the point 2,3 on its edge passes and
// 3,3 is refused. The robot size plays no part here. The message numbers boxes from 1.
void RefuseInsideBox(const MapScene& scene, const char* name, const ScenePoint& point) {
  for (size_t i = 0; i < scene.boxes.size(); ++i) {
    const SceneBox& box = scene.boxes[i];
    if (point.x > box.x1 && point.x < box.x2 && point.y > box.y1 && point.y < box.y2)
      Refuse(std::string(name) + " " + FormatWhole(point.x) + "," + FormatWhole(point.y) +
             " leží uvnitř překážky " + FormatWhole(static_cast<int64_t>(i + 1)) + " scény");
  }
}

/// Start and goal from the scenario's problem: the lower-left corners of their cells.
void TakeScenario(const ConvertOptions& options, MapScene& scene) {
  if (options.input.extension() != ".map")
    Refuse("Volba --scenario patří jen k mapě Moving AI (.map), ne k " + options.input.string());
  // The map is read again as cells because the scene holds only boxes, while the checks and
  // PointOfCell below work on the grid.
  const CellGrid grid = ReadMovingAiMap(options.input);
  const std::vector<ScenarioProblem> problems = ReadScenario(*options.scenario);
  const std::string scenario = options.scenario->string();
  // Problems count from 1 and the vector from 0: with 5 problems, 5 takes index 4 and 6 is
  // refused. SetOption keeps the number at 1 or more, so the subtraction below cannot wrap.
  if (static_cast<size_t>(options.problem) > problems.size())
    Refuse("Scénář " + scenario + " má " + FormatWhole(static_cast<int64_t>(problems.size())) +
           " úloh, úloha " + FormatWhole(options.problem) + " v něm není");
  const ScenarioProblem& problem = problems[static_cast<size_t>(options.problem) - 1];
  // Has to come before the cells are looked up: the problem's coordinates belong to a map of its
  // own stated size, and only equal sizes make them cells of this grid.
  if (problem.width != grid.width || problem.height != grid.height)
    Refuse("Úloha " + FormatWhole(options.problem) + " scénáře " + scenario + " je pro mapu " +
           FormatWhole(problem.width) + " x " + FormatWhole(problem.height) + ", mapa " +
           options.input.string() + " má " + FormatWhole(grid.width) + " x " +
           FormatWhole(grid.height));
  for (const auto& [name, x, y] : {std::tuple{"start", problem.startX, problem.startY},
                                   std::tuple{"cíl", problem.goalX, problem.goalY}})
    if (grid.Blocked(x, y))
      Refuse("Úloha " + FormatWhole(options.problem) + " scénáře " + scenario + ": " + name + " " +
             FormatWhole(x) + "," + FormatWhole(y) + " leží na blokované buňce mapy");
  scene.start = PointOfCell(grid, problem.startX, problem.startY);
  scene.goal = PointOfCell(grid, problem.goalX, problem.goalY);
}

}  // namespace

ConvertOptions ParseConvertOptions(const std::vector<std::string>& args) {
  ConvertOptions options;
  // Comes before any other check, so a request for help succeeds even beside an unknown option or
  // with no files.
  if (AsksForHelp(args)) {
    options.help = true;
    return options;
  }
  std::vector<std::string> files;
  std::map<std::string, int> seen;
  for (size_t i = 0; i < args.size(); ++i) {
    if (!IsOption(args[i])) {
      files.push_back(args[i]);
      continue;
    }
    // The name is split off first, so --start=1,2 and --start 1,2 reach SetOption alike, and an
    // unknown name is refused before its value is looked for.
    const std::string name = OptionName(args[i]);
    if (!Known(name))
      Refuse("Neznámá volba " + args[i] + " (přehled: antpath-batch convert --help)");
    SetOption(options, name, OptionValue(args, i), seen);
  }
  if (files.size() != 2)
    Refuse("Převod potřebuje dva soubory, vstup a výstup, ne " +
           FormatWhole(static_cast<int64_t>(files.size())));
  // Asked of seen because options.problem is 1 by default and cannot show whether the option was
  // typed. Checked after the loop, so the two options may come in either order.
  if (seen.count("--problem") && !options.scenario)
    Refuse("Volba --problem patří k volbě --scenario");
  options.input = files[0];
  options.output = files[1];
  return options;
}

std::string ConvertUsageText() {
  return "Použití: antpath-batch convert VSTUP VYSTUP [--start X,Y] [--goal X,Y]\n"
         "                              [--robot R] [--scenario SOUBOR.scen [--problem N]]\n"
         "\n"
         "Převede mapu nebo model do souboru scény antpath (text ASCII, řádky CR LF).\n"
         "VSTUP je mapa Moving AI (.map), mřížka obsazenosti (.yaml s obrázkem PGM\n"
         "nebo PNG), soubor scény nebo soubor modelu. Blokované buňky mřížky se stanou\n"
         "obdélníkovými překážkami, které je pokrývají přesně. VYSTUP se zapíše pod\n"
         "dočasným jménem a pak přejmenuje; vstup sám přepsat nelze.\n"
         "Hodnota volby je další argument, nebo stojí za rovnítkem: --start=1,2.\n"
         "\n"
         "  --start X,Y          start v jednotkách scény (celá čísla), místo vstupního\n"
         "  --goal X,Y           cíl v jednotkách scény (celá čísla), místo vstupního\n"
         "  --robot R            velikost robota v jednotkách scény, místo vstupní\n"
         "  --scenario SOUBOR    start a cíl z úlohy scénáře Moving AI (.scen) k mapě\n"
         "                       .map: levé dolní rohy jejich buněk\n"
         "  --problem N          číslo úlohy scénáře, od 1 (1)\n"
         "  --help               tato nápověda\n";
}

MapScene ConvertedScene(const ConvertOptions& options) {
  MapScene scene = ReadAnyScene(options.input);
  // Must run before the typed points so that these win: with --scenario and --goal the start comes
  // from the problem and the goal from the command line. The problem is still checked in full,
  // even when both of its points are replaced.
  if (options.scenario) TakeScenario(options, scene);
  if (options.start) scene.start = PointOf("--start", *options.start, scene);
  if (options.goal) scene.goal = PointOf("--goal", *options.goal, scene);
  if (options.robot) scene.robot = RobotOf(*options.robot);
  // Checked last, on the final points, so a start or goal that came with the input is held to the
  // same rule as a typed one. A scene without them passes.
  if (scene.start) RefuseInsideBox(scene, "Start", *scene.start);
  if (scene.goal) RefuseInsideBox(scene, "Cíl", *scene.goal);
  return scene;
}

}  // namespace antpath
