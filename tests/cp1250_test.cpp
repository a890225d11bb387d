#include "platform/cp1250.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

namespace antpath {

namespace {

/// glibc's own Windows-1250 decoder.
class GlibcCp1250 {
 public:
  GlibcCp1250() : converter(iconv_open("UTF-8", "CP1250")) {}
  ~GlibcCp1250() {
    if (Available()) iconv_close(converter);
  }
  GlibcCp1250(const GlibcCp1250&) = delete;
  GlibcCp1250& operator=(const GlibcCp1250&) = delete;

  bool Available() const { return converter != reinterpret_cast<iconv_t>(-1); }

  /// The UTF-8 text of one byte, or nothing where glibc holds the byte undefined.
  std::optional<std::string> ToUtf8(char byte) {
    char in[1] = {byte};
    char out[8] = {};
    char* inPointer = in;
    char* outPointer = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) ==
        static_cast<std::size_t>(-1))
      return std::nullopt;
    return std::string(out, outPointer);
  }

 private:
  iconv_t converter;
};

/// The five bytes that Windows-1250 leaves undefined.
const std::string kUndefined = "\x81\x83\x88\x90\x98";

std::string Byte(int value) {
  return std::string(1, static_cast<char>(value));
}

// glibc holds the five undefined bytes 0x81, 0x83, 0x88, 0x90, 0x98 illegal input (EILSEQ); we
// read them as the control characters of the same number, as Windows does, so that a damaged
// file still loads and keeps its bytes. Every other byte must be exactly glibc's character.
TEST(Cp1250ToUtf8, AgreesWithGlibcOnEveryHighByte) {
  GlibcCp1250 glibc;
  ASSERT_TRUE(glibc.Available()) << "glibc has no CP1250 converter";
  for (int value = 0x80; value <= 0xFF; ++value) {
    const std::optional<std::string> expected = glibc.ToUtf8(static_cast<char>(value));
    const bool isUndefined = kUndefined.find(static_cast<char>(value)) != std::string::npos;
    EXPECT_EQ(expected.has_value(), !isUndefined) << "byte " << value;
    const std::string control = "\xC2" + Byte(value);  // U+0080..U+009F in UTF-8
    EXPECT_EQ(Cp1250ToUtf8(Byte(value)), expected.value_or(control)) << "byte " << value;
  }
}

TEST(Utf8ToCp1250, EveryHighByteComesBack) {
  for (int value = 0x80; value <= 0xFF; ++value)
    EXPECT_EQ(Utf8ToCp1250(Cp1250ToUtf8(Byte(value))), Byte(value)) << "byte " << value;
}

struct Conversion {
  const char* name;
  std::string utf8;
  std::string cp1250;
};

template <std::size_t N>
void ExpectConversions(const Conversion (&cases)[N]) {
  for (const Conversion& c : cases) EXPECT_EQ(Utf8ToCp1250(c.utf8), c.cp1250) << c.name;
}

TEST(Utf8ToCp1250, ConvertsText) {
  const Conversion cases[] = {
      {"ASCII with CR LF unchanged", "X_1:=2\r\n", "X_1:=2\r\n"},
      {"Czech letters", "Graf byl úspěšně uložen",
       "Graf byl \xFAsp\xEC\x9An\xEC ulo\x9E"
       "en"},
      {"no-break space", "1\u00A0000",
       "1\xA0"
       "000"},
      {"euro sign", "5 €", "5 \x80"},
      {"narrow no-break space has no form", "1\u202F000", "1?000"},
      {"CJK has no form", "\u4E2D", "?"},
      {"four-byte character is one '?'", "a\U0001F600b", "a?b"},
      {"replacement character", "\uFFFD", "?"},
      {"control character of an undefined byte", "\u0081", "\x81"},
      {"other control character has no form", "\u0080", "?"},
      {"NUL byte passes", std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  ExpectConversions(cases);
}

// Every byte that does not start a well-formed sequence becomes one '?' and the text after it is
// still read.
TEST(Utf8ToCp1250, InvalidUtf8BecomesQuestionMarks) {
  const Conversion cases[] = {
      {"stray continuation byte", "a\x80z", "a?z"},     {"lead byte at the end", "a\xC3", "a?"},
      {"sequence cut short", "\xE2\x82z", "??z"},       {"overlong slash", "\xC0\xAF", "??"},
      {"overlong three-byte", "\xE0\x80\xAF", "???"},   {"surrogate", "\xED\xA0\x80", "???"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},  {"byte 0xFF", "\xFF", "?"},
      {"valid after invalid", "\xC3\xC3\xA1", "?\xE1"},
  };
  ExpectConversions(cases);
}

TEST(Cp1250ToUtf8, ConvertsText) {
  EXPECT_EQ(Cp1250ToUtf8("rozmer [x]=20\r\n"), "rozmer [x]=20\r\n");
  EXPECT_EQ(Cp1250ToUtf8("\x8A\x9A\xC8\xE8\xD8\xF8\xCC\xEC"), "ŠšČčŘřĚě");
  EXPECT_EQ(Cp1250ToUtf8(""), "");
}

}  // namespace

}  // namespace antpath
