/*
 * Turns the arguments into a ScenOptions in one pass, then checks how many scenario files were
 * collected. A request for help is looked for first and ends the parsing, so it works even beside
 * arguments that would otherwise be refused.
 */
#include "batch/scen_options.h"

#include <string_view>

#include "batch/option_suggestion.h"
#include "batch/option_words.h"
#include "platform/number_text.h"
#include "study/run/refuse.h"

namespace antpath {

namespace {

// Used only for the message about an unknown option. What is accepted is decided in the loop
// below, so a new option needs an entry here and a branch there.
constexpr std::string_view kKnownNames[] = {"--csv", "--help"};

}  // namespace

ScenOptions ParseScenOptions(const std::vector<std::string>& args) {
  ScenOptions options;
  if (AsksForHelp(args)) {
    options.help = true;
    return options;
  }
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    if (!IsOption(args[i])) {
      files.push_back(args[i]);
      continue;
    }
    if (OptionName(args[i]) != "--csv")
      Refuse(UnknownOptionMessage(args[i], kKnownNames, "antpath-batch scen --help"));
    if (options.csv) Refuse("Volba --csv je zadána vícekrát");
    // The value may be the next argument, and then i has to move past it: in "a.scen --csv b.csv"
    // the loop must not collect b.csv as a second scenario.
    options.csv = OptionValue(args, i);
  }
  // Counted after the loop, so the file may stand before or after --csv and the message can give
  // the number found.
  if (files.size() != 1)
    Refuse("Příkaz scen potřebuje jeden soubor scénáře (.scen), ne " +
           FormatWhole(static_cast<int64_t>(files.size())));
  options.scenario = files.front();
  return options;
}

std::string ScenUsageText() {
  return "Použití: antpath-batch scen SOUBOR.scen [--csv VYSTUP.csv]\n"
         "\n"
         "Vyřeší každou úlohu scénáře Moving AI: nejkratší cestu v libovolném směru\n"
         "(přesná viditelnost) mezi středy buněk startu a cíle. Mapu hledá vedle\n"
         "scénáře pod jménem, které jí dává scénář. Buňka mapy má 2 x 2 jednotky scény,\n"
         "robot 1 jednotku (polovinu buňky): čtverec velký jako buňka.\n"
         "Pro každou skupinu vypíše počet úloh, medián optima (v buňkách), medián\n"
         "poměru k optimu osmisměrné mřížky ze scénáře a medián a nejdelší čas dotazu.\n"
         "Hodnota volby je další argument, nebo stojí za rovnítkem: --csv=vysledky.csv.\n"
         "\n"
         "  --csv SOUBOR   řádek za úlohu: skupina, start x, start y, cíl x, cíl y,\n"
         "                 optimum ze scénáře, optimum antpath v buňkách, čas v ms\n"
         "  --help         tato nápověda\n"
         "\n"
         "Chybějící mapa, úloha pro mapu jiné velikosti nebo na blokované buňce a\n"
         "výstup, který nelze zapsat, končí stavem 2 a nic nezapíší.\n";
}

}  // namespace antpath
