#include "files/model_store.h"

#include <QDate>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "platform/app_error.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/file_io.h"
#include "platform/ini.h"
#include "platform/locale.h"
#include "platform/number_text.h"
#include "platform/program_folder.h"
#include "search/yard.h"

// A save never replaces an existing model: it takes the first free number after the counter,
// writes the whole file under a temporary name and renames it, and only then advances the
// counter, so that a failed save leaves everything as it was.

namespace antpath {

namespace {

namespace fs = std::filesystem;

constexpr const char* kConfirmation = "Graf byl úspěšně uložen do souboru:";

fs::path ModelFolder() {
  return ProgramFolder() / "model";
}

fs::path CounterFile() {
  return ModelFolder() / "counter.txt";
}

fs::path ModelFile(uint16_t n) {
  return ModelFolder() / ("model" + std::to_string(n) + ".txt");
}

/// A folder that cannot be created shows as the failure to write the first file in it.
void CreateModelFolder() {
  std::error_code ignored;
  fs::create_directory(ModelFolder(), ignored);
}

uint16_t SavedCount(const IniFile& counter) {
  return static_cast<uint16_t>(counter.ReadInteger("M", "M", 0));
}

/// The number after the counter, or the first one after it that names no file yet (the counter
/// file was lost or edited while model files remained). Numbers count modulo 65536.
uint16_t FreeModelNumber(uint16_t counted) {
  uint16_t n = static_cast<uint16_t>(counted + 1);
  for (int tried = 1; PathExists(ModelFile(n)); ++tried) {
    if (tried > UINT16_MAX)
      throw AppError("Soubor nelze vytvořit: " + ModelFile(n).string() +
                     " (všechna čísla modelů jsou obsazena)");
    n = static_cast<uint16_t>(n + 1);
  }
  return n;
}

IniFile ModelText(const tYard& yard) {
  IniFile model;
  model.WriteString("Info", "datum", ShortDateText(Today()));
  model.WriteString("Info", "rozmer [x]", FormatGeneral(yard.sizeX));
  model.WriteString("Info", "rozmer [y]", FormatGeneral(yard.sizeY));
  model.WriteString("Info", "celkem vrcholu", FormatWhole(yard.nodeCount));
  model.WriteString("Prekazky", "Pocet", FormatWhole(yard.blockCount));
  for (std::size_t i = 0; i < yard.blocks.size(); ++i) {
    const tblock& block = *yard.blocks[i];
    const std::string section = FormatWhole(static_cast<int64_t>(i));
    model.WriteString(section, "X_1:", FormatGeneral(block.x1));
    model.WriteString(section, "Y_1:", FormatGeneral(block.y1));
    model.WriteString(section, "X_2:", FormatGeneral(block.x2));
    model.WriteString(section, "Y_2:", FormatGeneral(block.y2));
  }
  return model;
}

/// A corner read as a 32-bit float; a number that would narrow to an infinity is as unreadable
/// as a word.
float ReadCorner(const IniFile& model, const std::string& section, const char* key,
                 float fallback) {
  return CornerValue(model.ReadReal(section, key, fallback)).value_or(fallback);
}

/// Half a unit of the last place above the largest float: from here on a double rounds to an
/// infinite float. Below it lies the 15-digit text of the largest float itself.
constexpr double kFloatRangeEnd = 0x1.ffffffp127;

}  // namespace

std::optional<float> CornerValue(double value) {
  if (!(std::fabs(value) < kFloatRangeEnd)) return std::nullopt;
  return static_cast<float>(value);
}

uint16_t SavedModelCount() {
  CreateModelFolder();
  return SavedCount(IniFile::Load(CounterFile()));
}

void SaveNextModel(const tYard& yard) {
  CreateModelFolder();
  IniFile counter = IniFile::Load(CounterFile());
  const uint16_t n = FreeModelNumber(SavedCount(counter));
  const fs::path file = ModelFile(n);
  ReplaceFileAtomically(file, ModelText(yard).Bytes());
  counter.WriteString("M", "M", FormatWhole(n));
  try {
    ReplaceFileAtomically(CounterFile(), counter.Bytes());
  } catch (const AppError&) {
    std::error_code ignored;  // the model was new: without its number it must not stay
    fs::remove(file, ignored);
    throw;
  }
  ShowMessage(kConfirmation + file.string());
}

std::unique_ptr<tYard> LoadSavedModel(uint16_t n) {
  return LoadModelFile(ModelFile(n));
}

std::unique_ptr<tYard> LoadModelFile(const fs::path& file) {
  return ModelOf(IniFile::Load(file, kModelFileLimit));
}

std::unique_ptr<tYard> ModelOf(const IniFile& model) {
  auto yard =
      std::make_unique<tYard>(static_cast<uint16_t>(model.ReadInteger("Info", "rozmer [x]", 10)),
                              static_cast<uint16_t>(model.ReadInteger("Info", "rozmer [y]", 10)));
  const auto count = static_cast<uint8_t>(model.ReadInteger("Prekazky", "Pocet", 1));
  for (int i = 0; i < count; ++i) {
    const std::string section = FormatWhole(i);
    const float x1 = ReadCorner(model, section, "X_1:", 2.0f);
    const float y1 = ReadCorner(model, section, "Y_1:", 2.0f);
    const float x2 = ReadCorner(model, section, "X_2:", 3.0f);
    const float y2 = ReadCorner(model, section, "Y_2:", 3.0f);
    yard->AddBlock(x1, y1, x2, y2);
  }
  return yard;
}

}  // namespace antpath
