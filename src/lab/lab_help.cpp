/*
 * Builds the help on the colonies and the About text as HTML and shows each in a dialog that
 * leaves the main window usable. The first request makes the dialog as a child of the given
 * window, and the object name is the key by which later requests find it. The text is set only
 * when the dialog is made.
 */
#include "lab/lab_help.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "lab/czech.h"
#include "platform/version.h"

namespace antpath {

namespace {

/// The window of that name under `window`, made with `html` when there is none yet.
void ShowText(QWidget* window, const char* objectName, const char* title, const QString& html,
              QSize size) {
  // Closing a dialog only hides it here, so it is found again with its size and the place it was
  // scrolled to. The search stays among direct children, where the dialog is put below.
  auto* dialog = window->findChild<QDialog*>(objectName, Qt::FindDirectChildrenOnly);
  if (dialog == nullptr) {
    // The window is the parent and so the owner: the dialog lives until the window is destroyed.
    dialog = new QDialog(window);
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(Czech(title));
    auto* text = new QTextBrowser;
    text->setObjectName(QString(objectName) + "Text");
    // A link opens in the system's browser instead of replacing the help in this view.
    text->setOpenExternalLinks(true);
    text->setHtml(html);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // The Close button has the reject role, so a click on it arrives as rejected, not as accepted.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    // The layout makes the dialog the parent of the text and the buttons, which were made without
    // one.
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog->resize(size);
  }
  // All three calls matter for a dialog that is already open: show does nothing to a visible one,
  // raise puts it above other windows, and activateWindow asks for the keyboard.
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

}  // namespace

QString ColonyHelpHtml() {
  // The pieces join into one literal with nothing between them, so a space between words must
  // stand inside a piece. In the strategy table the last column is the product of q and f, and the
  // three must be changed together. For strategy 5, ends 20 apart give R = 1.5 · 20 = 30, and a
  // path of length 30 then adds 2 · 30 / 30 = 2 to an edge.
  return Czech(
      "<h2>Jak kolonie hledá</h2>"
      "<p>Mravenci chodí po grafu viditelnosti od startu k cíli. Uzel i je roh překážky "
      "zvětšené o velikost robota, start nebo cíl; hrana (i, j) spojuje dva uzly, mezi nimiž "
      "nestojí žádná překážka. Každá hrana nese feromon τ<sub>ij</sub> a přitažlivost "
      "η<sub>ij</sub>.</p>"

      "<h3>Pravidlo přechodu</h3>"
      "<p>Mravenec v uzlu i zvolí dalšího souseda j, kterého na své cestě ještě nenavštívil, "
      "s pravděpodobností</p>"
      "<p align=\"center\"><i>p</i><sub>ij</sub> = τ<sub>ij</sub><sup>α</sup> · "
      "η<sub>ij</sub><sup>β</sup> / Σ<sub>k</sub> τ<sub>ik</sub><sup>α</sup> · "
      "η<sub>ik</sub><sup>β</sup>,</p>"
      "<p>kde součet běží přes nenavštívené sousedy k uzlu i. Přitažlivost je "
      "η<sub>ij</sub> = 1 / d<sub>ij</sub>, kde d<sub>ij</sub> je délka hrany zaokrouhlená na "
      "celé číslo (hrana kratší než 1 se nezaokrouhluje). S heuristikou <i>goal</i> je "
      "η<sub>ij</sub> = 1 / (d<sub>ij</sub> + d<sub>j,cíl</sub>) s přesnou délkou hrany, kde "
      "d<sub>j,cíl</sub> je přímá vzdálenost z j do cíle. Alfa (α) určuje váhu feromonu, beta (β) "
      "váhu "
      "přitažlivosti. Kolonie okna antpath losuje celé číslo 1 až 99 z podílů v procentech, "
      "takže u ní <i>p</i><sub>ij</sub> platí jen zaokrouhleně, a stojí-li cíl mezi sousedy, "
      "jde mravenec do něj vždy.</p>"

      "<h3>Pravidlo q0</h3>"
      "<p>S q0 &gt; 0 mravenec s pravděpodobností q0 nehází ruletou a vezme souseda s největší "
      "vahou τ<sub>ij</sub><sup>α</sup> · η<sub>ij</sub><sup>β</sup>; jinak (s pravděpodobností "
      "1 − q0) volí podle <i>p</i><sub>ij</sub> výše. q0 = 0 je vždy ruleta.</p>"

      "<h3>Ukládání feromonu: strategie 1 až 5</h3>"
      "<p>Mravenec, který došel do cíle po cestě délky L s alespoň čtyřmi uzly (start a cíl "
      "počítaje), přidá na obě strany každé hrany své cesty</p>"
      "<p align=\"center\">Δτ = q · f, &nbsp; R = 1,5 · |start − cíl|</p>"
      "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" align=\"center\">"
      "<tr><th>strategie</th><th>q</th><th>f</th><th>Δτ na hranu</th></tr>"
      "<tr><td>1</td><td>2</td><td>1</td><td>2</td></tr>"
      "<tr><td>2</td><td>1</td><td>1</td><td>1</td></tr>"
      "<tr><td>3</td><td>1</td><td>R / L</td><td>R / L</td></tr>"
      "<tr><td>4</td><td>2</td><td>1</td><td>2</td></tr>"
      "<tr><td>5</td><td>2</td><td>R / L</td><td>2 · R / L</td></tr>"
      "</table>"
      "<p>Strategie 1 a 4 ukládají stejně. Cesta přímo ze startu do cíle nebo přes jediný uzel "
      "neukládá nic. Kolonie okna antpath feromon neodpařuje: koeficient odpařování se jen "
      "kontroluje a tiskne ve zprávě, feromon během běhu jen roste. Na začátku běhu má každá "
      "hrana τ = 1.</p>"

      "<h3>Odpařování v kolonii s rho</h3>"
      "<p>Kolonie s persistencí ρ &lt; 1 na konci každého cyklu nejprve každý feromon "
      "vynásobí ρ a pak uloží:</p>"
      "<p align=\"center\">τ<sub>ij</sub> ← ρ · τ<sub>ij</sub> + Σ Δτ<sub>ij</sub></p>"
      "<p>Co se ukládá, určuje <i>deposit</i>: každý mravenec, který v cyklu došel "
      "(<i>arrivals</i>), jen nejlepší cesta běhu (<i>best-so-far</i>), nebo jen nejkratší cesta "
      "cyklu (<i>iteration-best</i>), vždy podle zvolené strategie. ρ = 1 znamená bez "
      "odpařování.</p>"

      "<h3>Meze max-min</h3>"
      "<p>S mezemi max-min zůstává feromon v intervalu [τ<sub>min</sub>, τ<sub>max</sub>] a "
      "začíná na τ<sub>max</sub>. Podle nejlepší cesty běhu délky L<sub>best</sub> se meze po "
      "každém cyklu nastaví znovu:</p>"
      "<p align=\"center\">τ<sub>max</sub> = Δτ(L<sub>best</sub>) / (1 − ρ), &nbsp; "
      "τ<sub>min</sub> = poměr · τ<sub>max</sub></p>"
      "<p>kde poměr je <i>min-ratio</i>. Meze potřebují odpařování (ρ &lt; 1).</p>"

      "<h3>Restart</h3>"
      "<p>Když se nejlepší cesta nezkrátí po <i>restart</i> cyklů za sebou, každý feromon se "
      "posune o podíl <i>restart-share</i> zpět k počáteční hodnotě (τ<sub>max</sub> s mezemi, "
      "jinak 1): τ ← τ + podíl · (τ<sub>0</sub> − τ).</p>");
}

QString AboutHtml() {
  // Trimmed, so that white space at the ends of the line does not get into the paragraph.
  const QString version = QString::fromStdString(VersionLine("antpath-lab")).trimmed();
  // Only the version is escaped, so that its characters are shown as text; the literals round it
  // carry tags that must stay.
  return Czech("<h2>antpath-lab</h2><p>") + version.toHtmlEscaped() +
         Czech(
             "</p><p>antpath plánuje cestu čtvercového robota mezi obdélníkovými překážkami: "
             "kolonie mravenců hledá nejkratší cestu grafem viditelnosti. antpath-lab v ní "
             "ukazuje kolonie v pohybu a srovnává je ve studiích.</p>"
             "<p>Licence MIT.</p>");
}

void ShowColonyHelp(QWidget* window) {
  // The name must differ from that of the other dialog, or the second one asked for would show the
  // first one's text.
  ShowText(window, "colonyHelp", "Jak kolonie hledá", ColonyHelpHtml(), QSize(640, 720));
}

void ShowAbout(QWidget* window) {
  // The text is built on each call, though an existing dialog keeps the one it has.
  ShowText(window, "about", "O programu", AboutHtml(), QSize(460, 300));
}

}  // namespace antpath
