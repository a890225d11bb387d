#include "platform/ini.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/file_io.h"
#include "platform/locale.h"
#include "seams.h"

namespace antpath {

namespace {

// A hand-edited model file: blank lines, a line of stray text, a Windows-1250 letter in a key,
// a section heading with blanks.
const std::string kEdited =
    "[Info]\r\n"
    "datum=20.12.2024\r\n"
    "rozmer [x]=20\r\n"
    "\r\n"
    "pozn\xE1mka = r\xF9\x9Eov\xE1\r\n"
    "[ Prekazky ]\r\n"
    "Pocet=2\r\n"
    "stray text\r\n"
    "\r\n"
    "[0]\r\n"
    "X_1:=2\r\n";

TEST(IniFile, UnchangedFileKeepsEveryByte) {
  EXPECT_EQ(IniFile::Parse(kEdited).Bytes(), kEdited);
}

TEST(IniFile, WritingChangesOnlyTheKeysWritten) {
  IniFile file = IniFile::Parse(kEdited);
  file.WriteString("Info", "rozmer [x]", "30");   // in place
  file.WriteString("Info", "rozmer [y]", "15");   // after the last text of Info
  file.WriteString("Prekazky", "Pocet", "0");     // in place, section name trimmed
  file.WriteString("1", "X_1:", "10");            // a new section at the end
  file.WriteString("info", "poznámka", "žlutá");  // case-insensitive section, new value
  EXPECT_EQ(file.Bytes(),
            "[Info]\r\n"
            "datum=20.12.2024\r\n"
            "rozmer [x]=30\r\n"
            "\r\n"
            "pozn\xE1mka=\x9Elut\xE1\r\n"
            "rozmer [y]=15\r\n"
            "[ Prekazky ]\r\n"
            "Pocet=0\r\n"
            "stray text\r\n"
            "\r\n"
            "[0]\r\n"
            "X_1:=2\r\n"
            "[1]\r\n"
            "X_1:=10\r\n");
}

TEST(IniFile, WritingAnEmptyFileGivesTheCounterFile) {
  IniFile counter;
  counter.WriteString("M", "M", "1");
  counter.WriteString("M", "M", "3");
  EXPECT_EQ(counter.Bytes(), "[M]\r\nM=3\r\n");
}

TEST(IniFile, ReadsStringsBySectionAndKey) {
  const IniFile file = IniFile::Parse(
      "orphan=1\n"  // above every section: belongs to none
      "[Info]\n"
      "rozmer [x]=20\n"
      "\n"
      "   \n"
      "pozn\xE1mka = r\xF9\x9Eov\xE1 \n"
      "vzorec=a=b\n"
      "prazdny=\n"
      "[info]\n"
      "rozmer [x]=99\n"  // a second section of the same name is never read
      "[Prekazky]\r\n"
      "Pocet=2");  // the last line without a line end
  struct Case {
    const char* name;
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"LF line end", "Info", "rozmer [x]", "20"},
      {"names in another case", "INFO", "ROZMER [X]", "20"},
      {"Windows-1250 key, blanks around", "Info", "poznámka", "růžová"},
      {"ASCII letters fold beside UTF-8 ones", "Info", "POZNáMKA", "růžová"},
      {"UTF-8 letters do not fold", "Info", "poznÁmka", std::nullopt},
      {"split at the first '='", "Info", "vzorec", "a=b"},
      {"empty value", "Info", "prazdny", ""},
      {"CR LF after LF lines, last line", "Prekazky", "Pocet", "2"},
      {"key of another section", "Prekazky", "rozmer [x]", std::nullopt},
      {"key above every section", "", "orphan", std::nullopt},
      {"missing section", "0", "X_1:", std::nullopt},
      {"a blank line is no key", "Info", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(file.ReadString(c.section, c.key), c.value) << c.name;
}

TEST(IniFile, KnowsItsSectionsWithOrWithoutKeys) {
  const IniFile file = IniFile::Parse("[0]\r\nX_1:=1\r\n[ 1 ]\r\n[2\r\nrozmer [x]=3\r\n");
  struct Case {
    const char* section;
    bool present;
  };
  const Case cases[] = {{"0", true}, {"1", true}, {"2", false}, {"rozmer [x", false}};
  for (const Case& c : cases) EXPECT_EQ(file.HasSection(c.section), c.present) << c.section;
}

TEST(IniFile, ReadsIntegersWithFallback) {
  const IniFile file = IniFile::Parse(
      "[N]\r\nplain=12\r\nplus=+7\r\nminus=-3\r\nblanks= 5 \r\nfraction=12.0\r\nword=abc\r\n"
      "empty=\r\nlargest=2147483647\r\ntoo large=2147483648\r\ninner blank=1 2\r\n");
  struct Case {
    const char* key;
    int32_t value;
  };
  const Case cases[] = {
      {"plain", 12},    {"plus", 7},        {"minus", -3},  {"blanks", 5},
      {"fraction", 1},  {"word", 1},        {"empty", 1},   {"largest", 2147483647},
      {"too large", 1}, {"inner blank", 1}, {"missing", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(file.ReadInteger("N", c.key, 1), c.value) << c.key;
  EXPECT_EQ(IniFile().ReadInteger("N", "plain", -9), -9) << "empty file";
}

TEST(IniFile, ReadsRealsInTheUserNotation) {
  std::optional<ScopedLocale> notation;
  notation.emplace(NumberLocale{",", "\u00A0", "d.M.yyyy"});
  const IniFile file = IniFile::Parse(
      "[R]\r\ncomma=0,1\r\npoint=1.5\r\nwhole=12\r\nexponent=1E3\r\nsmall=-2,5e-1\r\n"
      "grouped=1\xA0"
      "000\r\nempty=\r\n");
  struct Case {
    const char* key;
    double value;
  };
  const Case cases[] = {
      {"comma", 0.1},   {"point", 2.0},   {"whole", 12.0}, {"exponent", 1000.0},
      {"small", -0.25}, {"grouped", 2.0}, {"empty", 2.0},  {"missing", 2.0},
  };
  for (const Case& c : cases) EXPECT_EQ(file.ReadReal("R", c.key, 2.0), c.value) << c.key;
  notation.reset();
  notation.emplace(NumberLocale{".", ",", "d.M.yyyy"});
  EXPECT_EQ(file.ReadReal("R", "point", 2.0), 1.5);
  EXPECT_EQ(file.ReadReal("R", "comma", 2.0), 2.0);
}

// Windows-1250 leaves five bytes undefined; a file that holds them keeps them when it is
// rewritten.
TEST(IniFile, UndefinedBytesSurviveARewrite) {
  IniFile file = IniFile::Parse("[A]\r\nk=\x81\x83\x88\x90\x98\r\n");
  EXPECT_EQ(file.ReadString("A", "k"), "\u0081\u0083\u0088\u0090\u0098");
  file.WriteString("A", "m", "1");
  EXPECT_EQ(file.Bytes(), "[A]\r\nk=\x81\x83\x88\x90\x98\r\nm=1\r\n");
}

TEST(IniFile, LoadsAFileAndAMissingFileIsEmpty) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("ini_test_" + std::to_string(getpid()) + ".txt");
  WriteFileBytes(path, "[M]\r\nM=3\r\n");
  EXPECT_EQ(IniFile::Load(path).ReadInteger("M", "M", 0), 3);
  std::filesystem::remove(path);
  EXPECT_EQ(IniFile::Load(path).ReadInteger("M", "M", 0), 0);
  EXPECT_EQ(IniFile::Load(path).Bytes(), "");
}

// An editor that saves in UTF-8 may put a byte order mark before the first section.
TEST(IniFile, ByteOrderMarkIsSkippedAndKeptOnARewrite) {
  IniFile file = IniFile::Parse("\xEF\xBB\xBF[Info]\r\nrozmer [x]=20\r\n");
  EXPECT_EQ(file.ReadString("Info", "rozmer [x]"), "20");
  file.WriteString("Info", "rozmer [y]", "15");
  EXPECT_EQ(file.Bytes(), "\xEF\xBB\xBF[Info]\r\nrozmer [x]=20\r\nrozmer [y]=15\r\n");
  EXPECT_EQ(IniFile::Parse("x\xEF\xBB\xBF[Info]\r\nk=1\r\n").ReadString("Info", "k"), std::nullopt)
      << "only at the very start";
}

// Sections are found through an index of their headings: it must follow lines inserted above
// them and sections added later, and keep the first of two sections of one name.
TEST(IniFile, ManySectionsStayFoundAcrossWrites) {
  std::string text;
  for (int i = 0; i < 300; ++i)
    text += "[" + std::to_string(i) + "]\r\nX_1:=" + std::to_string(i) + "\r\n";
  text += "[7]\r\nX_1:=-1\r\n[Q]\r\nk=1\r\n";
  IniFile file = IniFile::Parse(text);
  file.WriteString("0", "Y_1:", "a");    // a line inserted above every other section
  file.WriteString("q", "m", "2");       // the last section, named in another case
  file.WriteString("new", "k", "3");     // a section added at the end
  file.WriteString("150", "Y_1:", "b");  // again in the middle
  for (int i = 0; i < 300; ++i)
    ASSERT_EQ(file.ReadInteger(std::to_string(i), "X_1:", -2), i) << "section " << i;
  EXPECT_EQ(file.ReadString("0", "Y_1:"), "a");
  EXPECT_EQ(file.ReadString("150", "Y_1:"), "b");
  EXPECT_EQ(file.ReadString("Q", "m"), "2");
  EXPECT_EQ(file.ReadString("NEW", "k"), "3");
  EXPECT_EQ(file.ReadString("1", "Y_1:"), std::nullopt);
}

struct LimitCase {
  const char* name;
  size_t byteLimit;
  std::optional<std::string> first, second;
};

// "[A]\r\n" takes bytes 0-4, "a=1\r\n" 5-9, "b=2\r\n" 10-14.
const LimitCase kLimitCases[] = {
    {"the whole file", 15, "1", "2"},
    {"the second line end is the last byte read", 10, "1", std::nullopt},
    {"a line cut before its LF", 14, "1", std::nullopt},
    {"a line cut after its first byte", 11, "1", std::nullopt},
    {"the heading cut", 3, std::nullopt, std::nullopt},
};

TEST(IniFile, LoadsOnlyTheLinesEndingWithinTheByteLimit) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("ini_limit_" + std::to_string(getpid()) + ".txt");
  WriteFileBytes(path, "[A]\r\na=1\r\nb=2\r\n");
  for (const LimitCase& c : kLimitCases) {
    const IniFile file = IniFile::Load(path, c.byteLimit);
    EXPECT_EQ(file.ReadString("A", "a"), c.first) << c.name;
    EXPECT_EQ(file.ReadString("A", "b"), c.second) << c.name;
  }
  std::filesystem::remove(path);
}

}  // namespace

}  // namespace antpath
