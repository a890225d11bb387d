#pragma once

#include <memory>

class QLocale;
class QTranslator;

namespace antpath {

/// Qt's own texts, such as the labels and buttons of the file dialogs, in Czech when `locale` is
/// Czech, from the translations of the Qt installation (Debian: qt6-translations-l10n); none
/// for another locale or when the installation has no Czech texts. For installing into the
/// application, while it runs.
std::unique_ptr<QTranslator> QtTextsFor(const QLocale& locale);

}  // namespace antpath
