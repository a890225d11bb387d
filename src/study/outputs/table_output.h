#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/output_lock.h"
#include "study/outputs/row_output.h"

namespace antpath {

/// The CSV of a command other than a study (antpath-batch scen), checked, taken and written as a
/// study's CSV is (StudyOutputs): a regular file is held by its lock, grows in its part file and
/// takes its name when the command completes; a stream gets its header and rows in place.
class TableOutput {
 public:
  /// Refuses the file as CheckCommandOutput does; writes nothing.
  TableOutput(const char* option, std::filesystem::path file,
              const std::vector<std::filesystem::path>& inputs);

  /// Removes what killed commands left in the file's folder, takes its lock and creates its part
  /// file with the header, or writes the header into the stream. Refuses, with AppError naming
  /// the option, a file that another process holds or that cannot be written.
  void Take(const std::string& header);
  void Append(std::string_view rows) const;
  /// The part file, flushed to the disk, takes the file's name.
  void Complete() const;
  /// Removes the part file: the command did not complete.
  void Discard();

 private:
  [[noreturn]] void Refuse(const std::string& why) const;

  const char* option;
  std::filesystem::path file;
  std::optional<OutputLock> lock;
  std::optional<RowOutput> rows;
};

}  // namespace antpath
