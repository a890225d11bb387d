/*
 * Turns the arguments into a SummaryOptions. A request for help ends the parsing before anything
 * else is looked at. Otherwise one loop sorts the words into parts, switches and options with
 * values, and the rules that concern several arguments at once are checked after it, so the order
 * of the options does not matter to them.
 */
#include "batch/summary_options.h"

#include <string_view>

#include "batch/option_suggestion.h"
#include "batch/option_words.h"
#include "study/run/refuse.h"

namespace antpath {

namespace {

// Serves only the message about an unknown option; the loop decides by its own comparisons what it
// accepts. A new option has to be added in both places.
constexpr std::string_view kKnownNames[] = {"--trace",         "--plot",          "--csv",
                                            "--allow-missing", "--allow-running", "--help"};

// A set optional marks the option as already given, so a repeat is refused instead of replacing
// the first path.
void SetOnce(std::optional<std::filesystem::path>& output, const std::string& name,
             const std::string& value) {
  if (output) Refuse("Volba " + name + " je zadána vícekrát");
  output = value;
}

}  // namespace

SummaryOptions ParseSummaryOptions(const std::vector<std::string>& args) {
  SummaryOptions options;
  if (AsksForHelp(args)) {
    options.help = true;
    return options;
  }
  for (size_t i = 0; i < args.size(); ++i) {
    if (!IsOption(args[i])) {
      options.parts.emplace_back(args[i]);
      continue;
    }
    // The switches match only as whole words: "--allow-missing=1" falls through to the name test
    // below and is refused as unknown.
    if (args[i] == "--allow-missing" || args[i] == "--allow-running") {
      // The old value is kept in the condition so that one switch does not clear the other's
      // effect, nor its own when repeated.
      options.allowMissing = options.allowMissing || args[i] == "--allow-missing";
      options.allowRunning = options.allowRunning || args[i] == "--allow-running";
      continue;
    }
    const size_t equals = args[i].find('=');
    // Cut at the first equals sign, so a value may contain more of them: "--plot=a=b.png" gives
    // "--plot" and "a=b.png". Without one, substr takes the whole argument.
    const std::string name = args[i].substr(0, equals);
    if (name != "--trace" && name != "--plot" && name != "--csv")
      Refuse(UnknownOptionMessage(args[i], kKnownNames, "antpath-batch summary --help"));
    std::vector<std::string> values;
    if (equals != std::string::npos) values.push_back(args[i].substr(equals + 1));
    // --plot and --csv take a following argument only when no value came after the equals sign.
    // --trace goes on up to the next option, even after "--trace=a.csv", so CSVs of parts must
    // stand before it or after another option and its value: in "p.csv --trace a.csv b.csv --csv
    // c.csv q.csv" the parts are p.csv and q.csv.
    while ((values.empty() || name == "--trace") && i + 1 < args.size() && !IsOption(args[i + 1]))
      values.push_back(args[++i]);
    // Also reached when the next argument is itself an option, which is not taken as a value.
    if (values.empty()) Refuse("Volba " + name + " potřebuje hodnotu");
    if (name == "--trace")
      options.traces.insert(options.traces.end(), values.begin(), values.end());
    else
      SetOnce(name == "--plot" ? options.plot : options.csv, name, values.front());
  }
  if (options.parts.empty()) Refuse("Chybí soubory CSV částí studie");
  // Tested after the loop because --trace may follow --plot.
  if (options.plot && options.traces.empty())
    Refuse("Graf volby --plot potřebuje stopy částí: zadejte je volbou --trace");
  return options;
}

std::string SummaryUsageText() {
  return "Použití: antpath-batch summary CAST.csv... [--trace STOPA.csv...]\n"
         "                              [--plot SOUBOR.png] [--csv SPOJENE.csv]\n"
         "\n"
         "Souhrn studie rozdělené na části, například po strojích s různými semínky:\n"
         "spojí CSV částí, ověří, že patří k jedné studii, a vypíše tutéž tabulku jako\n"
         "studie v jednom procesu. Soubor CAST.csv.antpath-PID.part přerušené studie čte\n"
         "až po poslední celý řádek. Každé pole čte jen tak, jak ho píše studie.\n"
         "Hodnota volby je další argument, nebo stojí za rovnítkem: --plot=graf.png.\n"
         "\n"
         "  --trace STOPA.csv...  stopy částí (z jejich volby --trace), potřebné pro graf\n"
         "  --plot SOUBOR.png     medián nejlepší délky po cyklech pro každou strategii\n"
         "  --csv SOUBOR          spojené CSV: běhy v pořadí semínek, číslované od 1\n"
         "  --allow-missing       souhrn i studie rozdělené volbou --part, které chybí\n"
         "                        části nebo běhy (jinak je souhrn jmenuje a odmítne)\n"
         "  --allow-running       číst i soubor .part studie, která ještě běží, po\n"
         "                        poslední celý řádek (jinak ho souhrn odmítne)\n"
         "  --help                tato nápověda\n"
         "\n"
         "Tabulka jde na standardní výstup. Části, které k sobě nepatří, pole, které\n"
         "studie nepíše, soubor, který nelze přečíst, chybějící části studie rozdělené\n"
         "volbou --part a soubory běžících studií končí stavem 2 a nic nezapíší.\n";
}

}  // namespace antpath
