#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_io.h"
#include "study/outputs/part_file.h"

namespace antpath {

/// A CSV or a trace of a study: its header, then whole rows as the runs finish. A regular file
/// grows in its part file (PartFile) and takes its name when the study completes; a stream (a
/// device, a FIFO, the standard output) gets its header when the study begins and every row at
/// once, in place. Every failure raises AppError naming the file.
class RowOutput {
 public:
  /// Creates the part file with the header, or opens the stream.
  RowOutput(const std::filesystem::path& file, std::string header);

  /// The study begins: a stream gets its header.
  void Begin() const;
  void Append(std::string_view rows) const;
  /// Flushes the part file to the disk, before Complete.
  void Sync() const;
  /// The part file takes the name of the file; a stream has all it gets.
  void Complete() const;
  /// Removes the part file: the study never began.
  void Discard() const;

  /// The part file; none for a stream.
  std::optional<std::filesystem::path> Part() const;

 private:
  std::optional<PartFile> part;
  std::optional<Stream> stream;
  std::string header;
};

}  // namespace antpath
