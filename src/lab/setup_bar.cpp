/*
 * Keeps a tool bar that appears when Offer or ShowRefusal has something to say, each uncovering
 * its own part. Dismiss hides both parts and the bar at once, and the constructor ends with it so
 * that the bar starts hidden.
 */
#include "lab/setup_bar.h"

#include <QLabel>
#include <QToolButton>

#include "lab/czech.h"

namespace antpath {

SetupBar::SetupBar(QWidget* parent) : QToolBar(parent) {
  setObjectName("setupBar");
  setMovable(false);
  openLast = new QToolButton;
  openLast->setObjectName("openLastSetup");
  openLast->setToolButtonStyle(Qt::ToolButtonTextOnly);
  openLast->setToolTip(
      Czech("Otevře nastavení, které bylo naposledy uloženo nebo otevřeno: scénu, úlohu, "
            "kolonie i studii."));
  // A QToolBar shows and hides an added widget through the action addWidget returns, so the action
  // is kept beside the widget.
  openLastAction = addWidget(openLast);
  refusal = new QLabel;
  refusal->setObjectName("setupMessage");
  refusal->setStyleSheet("color: #b00020;");
  refusal->setWordWrap(true);
  refusalAction = addWidget(refusal);
  QAction* close = addAction(Czech("Zavřít"), this, &SetupBar::Dismiss);
  close->setToolTip(Czech("Skryje tento pruh; nastavení zůstane, jak je."));
  widgetForAction(close)->setObjectName("closeSetupBar");
  // The bar is dismissed before the signal, so a refusal that a receiver shows through ShowRefusal
  // is not cleared straight after.
  connect(openLast, &QToolButton::clicked, this, [this] {
    Dismiss();
    emit openRequested(offered);
  });
  Dismiss();
}

void SetupBar::Offer(const std::filesystem::path& file) {
  offered = file;
  openLast->setText(Czech("Otevřít poslední nastavení: ") +
                    QString::fromStdString(file.filename().string()));
  openLastAction->setVisible(true);
  setVisible(true);
}

void SetupBar::ShowRefusal(const std::string& message) {
  refusal->setText(QString::fromStdString(message));
  refusalAction->setVisible(!message.empty());
  if (!message.empty()) setVisible(true);
}

void SetupBar::Dismiss() {
  openLastAction->setVisible(false);
  refusalAction->setVisible(false);
  refusal->clear();
  setVisible(false);
}

}  // namespace antpath
