/*
 * Puts Czech help texts on the window's controls by matching a fixed table against Qt object
 * names. The table holds plain pairs of a name and a text, and GiveTips walks it once, looks up
 * the widgets of that name below the given root and sets their tooltips. The name is the sole link
 * between a text and its control, so the code that builds the controls needs no knowledge of the
 * table. Nothing is remembered between calls, so only the widgets that exist and are named at the
 * time of the call are reached.
 */
#include "lab/control_tips.h"

#include <QWidget>

#include "lab/czech.h"

namespace antpath {

namespace {

// Both members point to string literals, which live as long as the program, so an entry owns
// nothing and can be copied freely. An entry whose text were built at run time would need storage
// that outlives the table.
struct ControlTip {
  // Compared with QObject::objectName in full and with regard to case, so "startX" does not match
  // "startx". When a control is renamed where it is built, this name has to follow: a mismatch
  // gives no compile error and no message, the control is just left without its tip.
  const char* objectName;
  // Passed through Czech on its way to setToolTip. A long text is split into adjacent literals
  // that the compiler joins with nothing between them, so each piece but the last carries the
  // blank before the next word. Qt shows a tooltip that looks like HTML as rich text, so a text
  // with tags in it would be rendered, not shown literally.
  const char* tip;
};

// Each name stands here once, so the order of the entries has no effect and the groups serve the
// reader alone. Several texts restate formulas and have to change with them. By the tips of
// strategies 3 and 5, a start and goal 10 apart give R = 15, so a path of length 20 adds 15 / 20 =
// 0.75 or 2 · 15 / 20 = 1.5 to its edges. By the tip of the seed, seed 7 gives run 3 the seed 7 +
// 3 − 1 = 9.
const ControlTip kTips[] = {
    // The scene.
    {"savedModels", "Otevře model, který okno antpath uložilo do složky model/."},
    {"openModel",
     "Otevře model, mapu Moving AI (.map), mřížku obsazenosti (.yaml) nebo soubor scény z "
     "libovolné složky."},
    {"startX",
     "Souřadnice X startu v celých jednotkách modelu; nastaví ji i levé tlačítko myši "
     "na scéně."},
    {"startY",
     "Souřadnice Y startu v celých jednotkách modelu; nastaví ji i levé tlačítko myši "
     "na scéně."},
    {"goalX",
     "Souřadnice X cíle v celých jednotkách modelu; nastaví ji i pravé tlačítko myši na "
     "scéně. Nový model dostane cíl v protějším rohu."},
    {"goalY",
     "Souřadnice Y cíle v celých jednotkách modelu; nastaví ji i pravé tlačítko myši na "
     "scéně. Nový model dostane cíl v protějším rohu."},
    {"robot",
     "Velikost robota v jednotkách modelu: o tolik se každá překážka zvětší na všech stranách, "
     "než se z rohů zvětšených překážek postaví graf viditelnosti."},
    {"visibility",
     "Kdy se dva uzly grafu vidí: „obdélník“ (jako okno antpath) spojnici zakáže, když její "
     "ohraničující obdélník zasáhne do překážky; „přesná“ jen když spojnice vede vnitřkem "
     "překážky."},
    // The colonies.
    {"colonies",
     "Kolonie, které studie srovná, každou se všemi strategiemi a semínky; vybraná kolonie se "
     "upravuje níže."},
    {"presets",
     "Předvolba nové kolonie: rule je pravidlo okna antpath, shortest sada složek, která na "
     "zkušebních scénách nejčastěji našla nejkratší cestu."},
    {"addPreset", "Přidá do srovnání kolonii se složkami zvolené předvolby."},
    {"copyColony", "Přidá do srovnání kopii vybrané kolonie pod novým jménem."},
    {"removeColony", "Odebere vybranou kolonii ze srovnání."},
    {"colonyName",
     "Jméno kolonie v tabulce studie a v CSV: písmena bez diakritiky, číslice a - _ . +."},
    {"deposit",
     "Které cesty na konci cyklu ukládají feromon podle strategie: každý mravenec, který došel "
     "do cíle (arrivals, jako okno antpath), jen nejlepší cesta běhu (best-so-far), nebo jen "
     "nejkratší cesta cyklu (iteration-best)."},
    {"rho",
     "Persistence ρ v (0, 1]: každý feromon se na konci cyklu vynásobí ρ, než se uloží nový. "
     "1 znamená bez odpařování, jako v okně antpath."},
    {"bounds",
     "Meze max-min drží feromon mezi τmin a τmax, které se po každém cyklu spočtou z nejlepší "
     "cesty běhu; feromon začíná na τmax. Potřebují odpařování (ρ < 1)."},
    {"minRatio",
     "Poměr τmin / τmax v (0, 1] při mezích max-min: čím menší, tím slabší může být feromon "
     "hran mimo dobré cesty."},
    {"heuristic",
     "Přitažlivost η hrany: edge = 1 / délka hrany (jako okno antpath), goal = 1 / (délka hrany "
     "+ přímá vzdálenost jejího konce od cíle), takže táhne i k cíli."},
    {"walk",
     "Kdy končí chůze cyklu: jakmile první mravenec dojde do cíle (first-arrival, jako okno "
     "antpath), nebo až všichni dojdou či uvíznou ve slepé uličce (all)."},
    {"deadEnd",
     "Co udělá mravenec v uzlu bez nenavštíveného souseda: end ukončí jeho cestu, back couvne o "
     "uzel a volí znovu. learn couvá také a po cyklu sníží feromon hran, po nichž se couvalo, na "
     "τmin (jen s mezemi max-min)."},
    {"q0",
     "q0 v [0, 1]: s touto pravděpodobností mravenec nehází ruletou a vezme souseda s největší "
     "vahou τ^α · η^β; 0 je vždy ruleta, jako v okně antpath."},
    {"local",
     "Lokální hledání na každé cestě do cíle: shortcut najde nejkratší cestu přes uzly téže "
     "cesty, replace vymění vnitřní uzel za kratší objížďku."},
    {"restart",
     "Po tolika cyklech za sebou bez kratší nejlepší cesty se feromon vrátí k počáteční hodnotě "
     "(τmax s mezemi, jinak 1); „nikdy“ je bez restartů."},
    {"restartShare",
     "Podíl v (0, 1], o který restart posune každý feromon zpět k počáteční hodnotě; 1 je úplný "
     "restart."},
    {"colonyText",
     "Kolonie jako hodnota volby --colony programu antpath-batch (JMÉNO:klíč=hodnota,…); text "
     "lze upravit a použít tlačítkem Použít text."},
    {"applyColonyText",
     "Přečte text jako volbu --colony; chybný text odmítne s hlášením a kolonie zůstane, jak "
     "byla."},
    // The study.
    {"ants", "Počet mravenců kolonie; všichni vyrážejí v každém cyklu ze startu."},
    {"alpha",
     "Exponent α feromonu v pravidle přechodu: čím větší, tím víc mravenci následují silné "
     "stopy."},
    {"beta",
     "Exponent β přitažlivosti v pravidle přechodu: čím větší, tím víc mravenci volí krátké "
     "hrany."},
    {"strategy1",
     "Strategie 1: mravenec v cíli přidá každé hraně své cesty feromon 2. Zaškrtnuté strategie "
     "studie projde jednu po druhé."},
    {"strategy2",
     "Strategie 2: mravenec v cíli přidá každé hraně své cesty feromon 1. Zaškrtnuté strategie "
     "studie projde jednu po druhé."},
    {"strategy3",
     "Strategie 3: každá hrana cesty délky L dostane R / L, kde R je 1,5násobek vzdálenosti "
     "startu od cíle: kratší cesta dostane víc."},
    {"strategy4",
     "Strategie 4: mravenec v cíli přidá každé hraně své cesty feromon 2, stejně jako "
     "strategie 1."},
    {"strategy5",
     "Strategie 5: každá hrana cesty délky L dostane 2 · R / L, kde R je 1,5násobek vzdálenosti "
     "startu od cíle."},
    {"evaporation",
     "Koeficient odpařování okna antpath v (0, 1]: kolonie okna jej jen kontroluje a tiskne ve "
     "zprávě, feromon neodpařuje. Odpařování kolonie nastaví persistence ρ na kartě Kolonie."},
    {"cyclesOn", "Zapne ukončení běhu po daném počtu cyklů."},
    {"cycles", "Počet cyklů, po nichž běh skončí."},
    {"goalHitsOn", "Zapne ukončení běhu po daném počtu dosažení cíle."},
    {"goalHits", "Kolikrát mravenci dohromady dojdou do cíle, než běh skončí."},
    {"timeOn", "Zapne ukončení běhu po daném čase."},
    {"timeMs", "Čas v milisekundách, po kterém běh skončí."},
    {"runs", "Kolik běhů studie udělá pro každou kolonii a strategii."},
    {"seedOn",
     "Se semínkem jde každý běh zopakovat; bez něj vezme studie semínko z hodin a oznámí je."},
    {"seed", "Semínko prvního běhu: běh r každé strategie dostane semínko + r − 1."},
    {"jobs", "Kolik běhů studie běží současně, každý ve vlastním vlákně."},
    // The study in the background.
    {"export0", "Uloží řádky běhů studie jako CSV."},
    {"export1", "Uloží průběh studie (trace): nejlepší délky běhů po cyklech, jako CSV."},
    {"export2", "Uloží graf konvergence studie jako obrázek PNG."},
    {"export3", "Uloží mapy feromonu studie, pro každou kolonii a strategii, jako obrázky PNG."},
    {"export4", "Uloží mediánový běh první kolonie jako animovaný GIF."},
    // The watching.
    {"watchColony", "Kolonie sledovaného běhu."},
    {"watchStrategy", "Strategie ukládání feromonu sledovaného běhu."},
    {"watchSeed", "Semínko sledovaného běhu: stejné semínko dá týž běh jako ve studii."},
    {"watchPlay", "Přehraje sledovaný běh, nebo jej pozastaví (mezerník)."},
    {"watchAnimationEvery", "Po kolika cyklech se do animace GIF přidá snímek."},
    {"watchSpeed", "Rychlost přehrávání v cyklech za sekundu; vpravo co nejrychleji."},
    {"watchStepSpeed", "Rychlost přehrávání po krocích mravenců, v krocích za sekundu."},
};

}  // namespace

// Call it once the controls are built and named; a widget added later needs another call, which
// does no harm as it sets the same texts again. A listed control loses any tooltip it had before.
// CurvePlot's "plotScale" and "plotShowAll" are not in the table, so they keep the tips they set
// themselves.
void GiveTips(QWidget* root) {
  // Each entry searches the whole tree below `root` at every depth, but not `root` itself. All
  // widgets that share a name get the same tip, and a name that matches none yields an empty list
  // and is passed over, so a window may hold only part of the listed controls.
  for (const ControlTip& tip : kTips)
    for (QWidget* control : root->findChildren<QWidget*>(tip.objectName))
      control->setToolTip(Czech(tip.tip));
}

}  // namespace antpath
