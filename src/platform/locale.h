#pragma once

#include <string>

class QDate;

/// The user's notation of numbers and dates. All texts are UTF-8.
struct NumberLocale {
  std::string decimalSeparator;
  std::string thousandsSeparator;
  std::string shortDateFormat;  ///< Qt's date format syntax, for example "d.M.yyyy"
};

/// The notation in use: the system locale's until SetUserLocale replaces it.
const NumberLocale& UserLocale();
void SetUserLocale(const NumberLocale& locale);

/// A date in the user's short date format.
std::string ShortDateText(const QDate& date);
