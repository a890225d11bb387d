#pragma once

#include <string>

class QDate;
class QLocale;

namespace antpath {

/// The user's notation of numbers and dates. All texts are UTF-8.
struct NumberLocale {
  std::string decimalSeparator;
  std::string thousandsSeparator;
  std::string shortDateFormat;  ///< Qt's date format syntax, for example "d.M.yyyy"
};

/// The notation in use: the system locale's (taken at the first call, also when several threads
/// make it at once) until SetUserLocale replaces it. Replace it only while no other thread reads.
const NumberLocale& UserLocale();
void SetUserLocale(const NumberLocale& locale);

/// The notation of a Qt locale; a narrow no-break space becomes a no-break space, which
/// Windows-1250 can hold.
NumberLocale NumberLocaleOf(const QLocale& locale);

/// A date in the user's short date format. Month and day names, where the format has any, are
/// English whatever the system locale, so the same format always gives the same text.
std::string ShortDateText(const QDate& date);

}  // namespace antpath
