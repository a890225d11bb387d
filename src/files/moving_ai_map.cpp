/*
 * Turns the text of a grid map into a CellGrid with one byte a cell, row after row from the top, 1
 * for blocked and 0 for free. One MapText cursor passes from the header reader to the row reader
 * to the check of the tail, so each step starts where the last one stopped and the order of calls
 * is the order of the file. The first line that does not fit ends the reading with an AppError, so
 * a caller never gets a partly filled grid.
 */
#include "files/moving_ai_map.h"

#include <optional>
#include <vector>

#include "files/bounded_file.h"
#include "files/map_limits.h"
#include "files/text_lines.h"
#include "platform/app_error.h"
#include "platform/number_text.h"

namespace antpath {

namespace {

// Couples the line cursor with the file's name, so that a refusal can tell where the reading
// stands. The name is held by reference and must outlive the object.
class MapText {
 public:
  MapText(std::string_view text, const std::string& file) : lines(text), file(file) {}

  [[noreturn]] void Refuse(const std::string& what) const {
    throw AppError("Mapa " + file + ", řádek " + FormatWhole(lines.Number()) + ": " + what);
  }
  [[noreturn]] void RefuseAt(size_t column, const std::string& what) const {
    // The column comes counted from 0 and is shown counted from 1.
    throw AppError("Mapa " + file + ", řádek " + FormatWhole(lines.Number()) + ", sloupec " +
                   FormatWhole(static_cast<int64_t>(column + 1)) + ": " + what);
  }

  // For lines that must exist: the end of the text is an error here, whereas More leaves it to the
  // caller as a normal end.
  std::string_view NextLine(const char* expected) {
    std::string_view line;
    if (!lines.Next(line)) throw AppError("Mapa " + file + ": soubor končí před " + expected);
    return line;
  }

  bool More(std::string_view& line) { return lines.Next(line); }

 private:
  TextLines lines;
  const std::string& file;
};

int Side(MapText& text, std::string_view value) {
  const std::optional<int32_t> side = ParseInteger(value);
  if (!side || *side < 1 || *side > kMaxMapSide)
    text.Refuse("rozměr musí být celé číslo od 1 do " + FormatWhole(kMaxMapSide) + ", ne '" +
                std::string(value) + "'");
  return *side;
}

/// The header up to and including the line `map`.
void ReadHeader(MapText& text, CellGrid& grid) {
  if (SplitFields(text.NextLine("hlavičkou")) != std::vector<std::string_view>{"type", "octile"})
    text.Refuse("první řádek musí být 'type octile'");
  // An empty optional marks a side not yet seen, so a second 'height' falls through to the
  // refusal. After two accepted lines both are set, which the dereferences below rely on.
  std::optional<int> height, width;
  for (int i = 0; i < 2; ++i) {
    const std::vector<std::string_view> fields = SplitFields(text.NextLine("rozměry mapy"));
    if (fields.size() == 2 && fields[0] == "height" && !height)
      height = Side(text, fields[1]);
    else if (fields.size() == 2 && fields[0] == "width" && !width)
      width = Side(text, fields[1]);
    else
      text.Refuse("čekán řádek 'height H' a řádek 'width W'");
  }
  if (SplitFields(text.NextLine("řádkem 'map'")) != std::vector<std::string_view>{"map"})
    text.Refuse("čekán řádek 'map'");
  grid.width = *width;
  grid.height = *height;
}

/// Whether a map character is blocked; none for a character of no terrain.
std::optional<uint8_t> BlockedOf(char cell) {
  switch (cell) {
    case '.':
    case 'G':
    case 'S':
      return 0;
    case '@':
    case 'O':
    case 'T':
    case 'W':
      return 1;
    default:
      return std::nullopt;
  }
}

/// A printable ASCII character in quotes, any other byte by its code.
std::string ShownCharacter(char cell) {
  // Unsigned, since a byte from 0x80 up can be negative as a char and would spoil the digit
  // indexes; 0xC3 gives the digits 12 and 3, shown as C3.
  const auto code = static_cast<unsigned char>(cell);
  if (code > 0x20 && code < 0x7f) return "znak '" + std::string(1, cell) + "'";
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("bajt 0x") + kDigits[code >> 4] + kDigits[code & 15];
}

void ReadRow(MapText& text, std::string_view line, CellGrid& grid) {
  // With each row exactly width long, the cell at column x of row y lands at y * width + x.
  if (line.size() != static_cast<size_t>(grid.width))
    text.Refuse("řádek mapy má " + FormatWhole(static_cast<int64_t>(line.size())) + " znaků, ne " +
                FormatWhole(grid.width));
  for (size_t column = 0; column < line.size(); ++column) {
    const std::optional<uint8_t> blocked = BlockedOf(line[column]);
    if (!blocked)
      text.RefuseAt(column, ShownCharacter(line[column]) +
                                " není terén mapy (volné . G S, blokované @ O T W)");
    grid.blocked.push_back(*blocked);
  }
}

}  // namespace

CellGrid MovingAiMapOf(std::string_view bytes, const std::string& file) {
  MapText text(bytes, file);
  CellGrid grid;
  ReadHeader(text, grid);
  // Both sides are widened first, so the product is formed in size_t and not in int.
  grid.blocked.reserve(static_cast<size_t>(grid.width) * static_cast<size_t>(grid.height));
  for (int row = 0; row < grid.height; ++row)
    ReadRow(text, text.NextLine("posledním řádkem mapy"), grid);
  std::string_view line;
  while (text.More(line))
    if (!line.empty()) text.Refuse("za posledním řádkem mapy nesmí nic být");
  return grid;
}

CellGrid ReadMovingAiMap(const std::filesystem::path& file) {
  return MovingAiMapOf(ReadBoundedFile(file, kMapFileLimit), file.string());
}

}  // namespace antpath
