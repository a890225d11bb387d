#include "platform/locale.h"

#include <QDate>
#include <QLocale>
#include <QString>

namespace antpath {

namespace {

// A narrow no-break space (the French group separator) has no Windows-1250 form; the ordinary
// no-break space has one and looks the same.
QString WithoutNarrowSpace(QString text) {
  return text.replace(QChar(0x202F), QChar(0x00A0));
}

NumberLocale& CurrentLocale() {
  static NumberLocale current = NumberLocaleOf(QLocale::system());
  return current;
}

}  // namespace

NumberLocale NumberLocaleOf(const QLocale& locale) {
  return {WithoutNarrowSpace(locale.decimalPoint()).toStdString(),
          WithoutNarrowSpace(locale.groupSeparator()).toStdString(),
          locale.dateFormat(QLocale::ShortFormat).toStdString()};
}

const NumberLocale& UserLocale() {
  return CurrentLocale();
}

void SetUserLocale(const NumberLocale& locale) {
  CurrentLocale() = locale;
}

std::string ShortDateText(const QDate& date) {
  return QLocale::c()
      .toString(date, QString::fromStdString(UserLocale().shortDateFormat))
      .toStdString();
}

}  // namespace antpath
