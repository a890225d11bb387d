#pragma once

#include <QString>

class QWidget;

namespace antpath {

/// The help on how a colony searches: the transition rule, the deposit strategies 1..5, the
/// pheromone update of the variant colonies, the max-min bounds and the q0 rule, as rich text.
QString ColonyHelpHtml();
/// Name, version line, licence and what antpath is, as rich text.
QString AboutHtml();

/// Shows the help (object name "colonyHelp") or the About box ("about") beside `window`,
/// without waiting for it to be closed; a second call raises the one already open.
void ShowColonyHelp(QWidget* window);
void ShowAbout(QWidget* window);

}  // namespace antpath
