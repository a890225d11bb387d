#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

class tYard;

namespace antpath {

class IniFile;

/// The saved models in ProgramFolder()/model: counter.txt holds how many were saved, modelN.txt
/// holds model N, an INI file of the model's size and obstacles.

/// The most obstacles a model file holds: its count is read as 8 bits. The window's models hold
/// no more either.
constexpr uint32_t kModelMaxBlocks = 255;

/// The number of saved models; creates the model folder when it is missing.
uint16_t SavedModelCount();
/// Saves the yard as the next numbered model and confirms it to the user with the file's path.
/// A failed save raises AppError and leaves the saved models as they were.
void SaveNextModel(const tYard& yard);
/// Saved model n, or the model of defaults when its file is missing.
std::unique_ptr<tYard> LoadSavedModel(uint16_t n);
/// A model of 255 obstacles takes about 15 KiB; only this much of a model file is read.
constexpr size_t kModelFileLimit = 16 << 20;

/// The model stored in any file of the model format; a value that is missing or unreadable
/// takes its default, so loading never fails. Of a file longer than kModelFileLimit only the
/// lines within its first kModelFileLimit bytes are read: keys past them count as missing.
std::unique_ptr<tYard> LoadModelFile(const std::filesystem::path& file);

/// The model stored in the text of a model file, read as LoadModelFile reads it.
std::unique_ptr<tYard> ModelOf(const IniFile& model);

/// A corner's value as the 32-bit float a model holds; none for a number that would narrow to an
/// infinity.
std::optional<float> CornerValue(double value);

}  // namespace antpath
