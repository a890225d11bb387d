/*
 * Builds a yard from an INI model and stops with an AppError at the first value it cannot take,
 * where a missing key gets a default instead. ReadModelStrictly loads the text and hands it to
 * StrictModelOf, which first makes sure the file holds some key of the format, then creates the
 * yard from the two sizes and adds the obstacles section by section. The reading helpers share a
 * Source, so that each can look a value up and name its place in a refusal.
 */
#include "files/strict_model.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/model_store.h"
#include "platform/app_error.h"
#include "platform/ini.h"
#include "platform/number_text.h"
#include "search/yard.h"

namespace antpath {

namespace {

constexpr const char* kInfo = "Info";
constexpr const char* kObstacles = "Prekazky";
constexpr const char* kCount = "Pocet";
constexpr const char* kSizeKeys[] = {"rozmer [x]", "rozmer [y]"};

/// A corner's key and the window's default for it.
struct CornerKey {
  const char* key;
  int fallback;
};
// AddObstacle relies on this order: entries 0 and 2 are the two x values, 1 and 3 the two y
// values. With no key present they give the obstacle from (2, 2) to (3, 3).
constexpr CornerKey kCorners[] = {{"X_1:", 2}, {"Y_1:", 2}, {"X_2:", 3}, {"Y_2:", 3}};

/// A message quotes this many bytes of a value at most: a hostile file may hold a line of
/// megabytes.
constexpr size_t kShownBytes = 40;

/// The model's text and the name of its file for the messages.
struct Source {
  // Both members are references, so a Source must not outlive the model and the file name it was
  // made from.
  const IniFile& model;
  const std::string& file;
};

/// The value as a message shows it: cut after kShownBytes, on a character boundary.
std::string Shown(std::string_view text) {
  if (text.size() <= kShownBytes) return std::string(text);
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back while the first
  // dropped byte is one. With a two-byte character on bytes 39 and 40, the cut goes from 40 to 39
  // and drops the character whole.
  size_t end = kShownBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "…";
}

std::string Quoted(std::string_view text) {
  return "'" + Shown(text) + "'";
}

[[noreturn]] void RefuseValue(const Source& source, std::string_view section, std::string_view key,
                              const std::string& what) {
  throw AppError("Soubor modelu " + source.file + ", sekce [" + std::string(section) + "], klíč '" +
                 std::string(key) + "': " + what);
}

// Tests presence, not validity: a file whose one known key holds nonsense passes here and gets the
// more precise refusal when that key is read.
bool HasAnyKey(const IniFile& model) {
  for (const char* key : kSizeKeys)
    if (model.ReadString(kInfo, key)) return true;
  if (model.ReadString(kObstacles, kCount)) return true;
  for (const CornerKey& corner : kCorners)
    if (model.ReadString("0", corner.key)) return true;
  return false;
}

/// A whole number from `low` to `high`; none when the key is missing.
std::optional<int32_t> Whole(const Source& source, std::string_view section, std::string_view key,
                             int32_t low, int32_t high) {
  const std::optional<std::string> text = source.model.ReadString(section, key);
  if (!text) return std::nullopt;
  const std::optional<int32_t> value = ParseInteger(*text);
  // The bounds belong to the accepted range. The message quotes the file's own text, not the
  // parsed number, because there may be none.
  if (!value || *value < low || *value > high)
    RefuseValue(source, section, key,
                "hodnota musí být celé číslo od " + FormatWhole(low) + " do " + FormatWhole(high) +
                    ", ne " + Quoted(*text));
  return value;
}

uint16_t Size(const Source& source, const char* key) {
  constexpr int32_t kDefaultSize = 10;
  // The cast loses nothing, since Whole lets through 1 to 65535 and the default is 10.
  return static_cast<uint16_t>(Whole(source, kInfo, key, 1, UINT16_MAX).value_or(kDefaultSize));
}

std::optional<double> InEitherNotation(std::string_view text) {
  // The point is tried first and the comma only after it fails, so "2.5" is settled here and "2,5"
  // by the second call.
  if (const std::optional<double> point = ParseReal(text, ".")) return point;
  return ParseReal(text, ",");
}

float Corner(const Source& source, const std::string& section, const CornerKey& corner) {
  const std::optional<std::string> text = source.model.ReadString(section, corner.key);
  if (!text) return static_cast<float>(corner.fallback);
  const std::optional<double> value = InEitherNotation(*text);
  if (!value)
    RefuseValue(source, section, corner.key,
                "hodnota musí být číslo s desetinnou tečkou nebo čárkou, ne " + Quoted(*text));
  // The text is read as a double and narrowed separately, which lets a number too large for a
  // float get a message of its own instead of "not a number".
  const std::optional<float> narrowed = CornerValue(*value);
  if (!narrowed)
    RefuseValue(source, section, corner.key,
                "hodnota " + Quoted(*text) + " je mimo rozsah 32bitového čísla s plovoucí čárkou");
  return *narrowed;
}

/// A corner as the file gives it, or its default when the key is missing.
std::string CornerText(const Source& source, const std::string& section, const CornerKey& corner) {
  // Looked up again rather than formatted from the float, so the message shows what stands in the
  // file, or says that the default was used.
  const std::optional<std::string> text = source.model.ReadString(section, corner.key);
  if (text) return corner.key + ("=" + Shown(*text));
  return corner.key + (" chybí, výchozí " + FormatWhole(corner.fallback));
}

void RefuseInvertedCorners(const Source& source, const std::string& section, const CornerKey& low,
                           const CornerKey& high) {
  throw AppError("Soubor modelu " + source.file + ", sekce [" + section +
                 "]: rohy překážky jsou obrácené, " + CornerText(source, section, low) +
                 " je větší než " + CornerText(source, section, high));
}

void AddObstacle(const Source& source, tYard& yard, const std::string& section) {
  float corners[std::size(kCorners)];
  for (size_t k = 0; k < std::size(kCorners); ++k)
    corners[k] = Corner(source, section, kCorners[k]);
  // The comparison comes after the defaults are filled in: X_1: of 5 without X_2: is 5 > 3 and
  // refused, and the message tells that X_2: is missing. Equal corners pass, so an obstacle may
  // have no width or height.
  if (corners[0] > corners[2]) RefuseInvertedCorners(source, section, kCorners[0], kCorners[2]);
  if (corners[1] > corners[3]) RefuseInvertedCorners(source, section, kCorners[1], kCorners[3]);
  yard.AddBlock(corners[0], corners[1], corners[2], corners[3]);
}

}  // namespace

std::unique_ptr<tYard> ReadModelStrictly(const std::filesystem::path& file) {
  return StrictModelOf(IniFile::Load(file, kModelFileLimit), file.string());
}

std::unique_ptr<tYard> StrictModelOf(const IniFile& model, const std::string& file) {
  const Source source{model, file};
  if (!HasAnyKey(model)) throw AppError("Ze souboru modelu nelze přečíst žádnou hodnotu: " + file);
  auto yard = std::make_unique<tYard>(Size(source, kSizeKeys[0]), Size(source, kSizeKeys[1]));
  // An absent count differs from a count of 0: the loop then runs once, for section 0, while 0
  // adds no obstacle.
  const std::optional<int32_t> count = Whole(source, kObstacles, kCount, 0, UINT8_MAX);
  for (int32_t i = 0; i < count.value_or(1); ++i) {
    const std::string section = FormatWhole(i);
    // Sections are numbered from 0, so a count of 3 with sections 0 and 1 is refused at i = 2.
    // Without a count the section is not required, and a missing one yields the default obstacle.
    // The count's text can be dereferenced below because `count` is set only when its key was
    // found.
    if (count && !model.HasSection(section))
      RefuseValue(source, kObstacles, kCount,
                  "hodnota " + Quoted(*model.ReadString(kObstacles, kCount)) +
                      " je větší než počet překážek v souboru, sekce [" + section + "] chybí");
    AddObstacle(source, *yard, section);
  }
  return yard;
}

}  // namespace antpath
