/*
 * Loads Qt's Czech texts into a translator that the caller owns and has to keep alive while it is
 * installed.
 */
#include "lab/qt_texts.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace antpath {

std::unique_ptr<QTranslator> QtTextsFor(const QLocale& locale) {
  if (locale.language() != QLocale::Czech) return nullptr;
  auto texts = std::make_unique<QTranslator>();
  if (!texts->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return nullptr;
  return texts;
}

}  // namespace antpath
