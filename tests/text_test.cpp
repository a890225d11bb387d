/*
 * Checks three trimming functions, which differ in the characters they strip from the two ends of
 * a UTF-8 text. A table gives the result of each function for the same input, and a second test
 * compares TrimUnicodeSpace with Qt over the whole range of code points.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <string_view>

namespace antpath {

namespace {

struct TrimCase {
  const char* name;
  std::string_view text;
  std::string_view blanksAndControls, spacesAndTabs, unicodeSpace;  // what each leaves
};

TEST(Text, EachTrimStripsWhatItsNameSays) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the length of a literal that starts with NUL; built from a plain pointer,
  // the view would end at that NUL and be empty.
  const TrimCase cases[] = {
      {"nothing to strip", "a b", "a b", "a b", "a b"},
      {"only blanks", "  \t ", "", "", ""},
      {"empty", "", "", "", ""},
      {"line ends", "\r\n1\n", "1", "\r\n1\n", "1"},
      {"NUL and DEL", "\0x\x7F"sv, "x", "\0x\x7F"sv, "\0x\x7F"sv},
      {"control character", "\x01x", "x", "\x01x", "\x01x"},
      {"no-break space", "\u00A01\u00A0", "\u00A01\u00A0", "\u00A01\u00A0", "1"},
      {"narrow no-break space and ideographic space", "\u202F1\u3000", "\u202F1\u3000",
       "\u202F1\u3000", "1"},
      {"mixed at both ends", " \u2003\t1 2\u2029 ", "\u2003\t1 2\u2029", "\u2003\t1 2\u2029",
       "1 2"},
      {"letters of other scripts stay", " č\u2026 ", "č\u2026", "č\u2026", "č\u2026"},
  };
  for (const TrimCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TrimBlanksAndControls(c.text), c.blanksAndControls);
    EXPECT_EQ(TrimSpacesAndTabs(c.text), c.spacesAndTabs);
    EXPECT_EQ(TrimUnicodeSpace(c.text), c.unicodeSpace);
  }
}

// Qt's trimmed() is the rule the up-down buttons follow: every character on both sides of a
// digit is stripped exactly when Qt strips it.
TEST(Text, TrimUnicodeSpaceStripsWhatQtStrips) {
  for (char32_t code = 1; code <= 0x10FFFF; ++code) {
    // Surrogates do not stand for characters on their own and have no valid UTF-8 form.
    if (code >= 0xD800 && code <= 0xDFFF) continue;  // no characters
    const QString character = QString::fromUcs4(&code, 1);
    // The digit stops the trimming from both sides, so a stripped character leaves "7" and a kept
    // one leaves all three.
    const QString text = character + QLatin1Char('7') + character;
    const std::string utf8 = text.toStdString();
    // Stops at the first difference instead of reporting up to a million of them.
    ASSERT_EQ(TrimUnicodeSpace(utf8), text.trimmed().toStdString())
        << "U+" << std::hex << static_cast<uint32_t>(code);
  }
}

}  // namespace

}  // namespace antpath
