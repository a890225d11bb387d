/*
 * Applies process-wide settings: with SIGPIPE ignored, a write to a closed pipe reports EPIPE.
 */
#include "ui/application_setup.h"

#include <QApplication>
#include <QStyleFactory>
#include <csignal>

namespace antpath {

void IgnoreBrokenPipes() {
  std::signal(SIGPIPE, SIG_IGN);
}

void UseClassicStyle() {
  QApplication::setStyle(QStyleFactory::create("Windows"));
}

}  // namespace antpath
