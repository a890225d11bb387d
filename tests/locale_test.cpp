/*
 * Checks the user's number and date notation: how it is derived from a QLocale, how it is replaced
 * for a while, and how dates are written with it. Tests put a notation in place through a
 * ScopedLocale object, and ShortDateText then follows it without being handed a format.
 */
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include "seams.h"

namespace antpath {

namespace {

void ExpectNotation(const NumberLocale& actual, const NumberLocale& expected) {
  EXPECT_EQ(actual.decimalSeparator, expected.decimalSeparator);
  EXPECT_EQ(actual.thousandsSeparator, expected.thousandsSeparator);
  EXPECT_EQ(actual.shortDateFormat, expected.shortDateFormat);
}

// Runs first in its program: nothing has replaced the notation yet.
TEST(UserLocale, IsTheSystemNotationUntilReplaced) {
  ExpectNotation(UserLocale(), NumberLocaleOf(QLocale::system()));
  // Taken before the replacement, this reference shows that UserLocale hands out one lasting
  // object whose contents change.
  const NumberLocale& current = UserLocale();
  const ScopedLocale replaced({";", "'", "yyyy-MM-dd"});
  ExpectNotation(current, {";", "'", "yyyy-MM-dd"});
}

TEST(NumberLocaleOf, CzechHasTheCommaAndANoBreakSpace) {
  ExpectNotation(NumberLocaleOf(QLocale("cs_CZ")), {",", "\u00A0", "dd.MM.yy"});
}

// French groups with a narrow no-break space, which no Windows-1250 byte can hold.
TEST(NumberLocaleOf, NarrowNoBreakSpaceBecomesANoBreakSpace) {
  const NumberLocale french = NumberLocaleOf(QLocale("fr_FR"));
  EXPECT_EQ(french.decimalSeparator, ",");
  EXPECT_EQ(french.thousandsSeparator, "\u00A0");
}

TEST(ShortDateText, FollowsTheFormatOfTheUserLocale) {
  struct Case {
    const char* name;
    const char* format;
    QDate date;
    const char* text;
  };
  const Case cases[] = {
      {"day.month.year", "d.M.yyyy", QDate(2024, 12, 20), "20.12.2024"},
      {"Czech short date", "dd.MM.yy", QDate(2024, 3, 5), "05.03.24"},
      {"Slovak with blanks", "d. M. yyyy", QDate(2024, 3, 5), "5. 3. 2024"},
      {"year first", "yyyy. MM. dd.", QDate(2024, 3, 5), "2024. 03. 05."},
      {"American", "M/d/yy", QDate(2001, 11, 9), "11/9/01"},
  };
  for (const Case& c : cases) {
    // Lives for one pass of the loop, so the formats of two cases never overlap.
    const ScopedLocale notation({",", "\u00A0", c.format});
    EXPECT_EQ(ShortDateText(c.date), c.text) << c.name;
  }
}

TEST(ShortDateText, MonthNamesDoNotFollowTheDefaultQtLocale) {
  // A default-constructed QLocale copies the current default, so it must be made before setDefault
  // to have something to restore.
  const QLocale savedDefault;
  QLocale::setDefault(QLocale("cs_CZ"));
  const ScopedLocale notation({".", ",", "d MMM yyyy"});
  EXPECT_EQ(ShortDateText(QDate(2024, 3, 5)), "5 Mar 2024");
  QLocale::setDefault(savedDefault);
}

}  // namespace

}  // namespace antpath
