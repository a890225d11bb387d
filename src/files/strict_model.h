#pragma once

#include <filesystem>
#include <memory>
#include <string>

class tYard;

namespace antpath {

class IniFile;

/// The model of a file handed to a study, which refuses what the window would silently replace
/// by a default. Reals read in either notation, decimal point or comma, whatever the locale (a
/// model's numbers carry no grouping); a value that reads in the user's notation is the value
/// the window reads. A missing key takes the window's default. Refused, with an AppError that
/// names the file, the section, the key and the text:
/// - a file without any key of the model format (sizes, obstacle count, corners of obstacle 0);
/// - a size that is no whole number from 1 to 65535;
/// - an obstacle count that is no whole number from 0 to 255, or names a section that is missing;
/// - a corner that reads in neither notation or lies beyond the float range;
/// - an obstacle whose first corner lies right of or above its second.
/// Only the lines within the first kModelFileLimit bytes of the file are read.
std::unique_ptr<tYard> ReadModelStrictly(const std::filesystem::path& file);

/// The same reading of a model file's text; `file` names it in the messages.
std::unique_ptr<tYard> StrictModelOf(const IniFile& model, const std::string& file);

}  // namespace antpath
