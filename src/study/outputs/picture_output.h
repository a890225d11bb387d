#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/file_io.h"
#include "study/pictures/byte_sink.h"

namespace antpath {

/// A picture of a study (the plot, the map, the animation), written when the study completes: a
/// regular file through a hidden temporary file beside it, which replaces it only complete; a
/// stream (a device, a FIFO, the standard output) in place. Every failure raises AppError naming
/// the file.
class PictureOutput {
 public:
  /// Opens the stream, or makes sure the folder of the file takes a new file.
  explicit PictureOutput(const std::filesystem::path& file);

  /// Takes the picture's bytes; for a regular file writes them into the temporary file, flushed
  /// to the disk. The file itself does not change.
  void Prepare(std::string bytes);
  /// Takes the picture's bytes as `write` hands them to its sink, piece by piece, so that no more
  /// than a piece is held: for a regular file into the temporary file, flushed to the disk once
  /// complete, and the file itself does not change; into a stream at once.
  void PrepareWritten(const std::function<void(const ByteSink&)>& write);
  /// Puts the prepared picture in place: into the stream (what Prepare took), or onto the file's
  /// name.
  void Commit() const;

  bool IsStream() const { return stream.has_value(); }
  const std::filesystem::path& File() const { return file; }

 private:
  std::filesystem::path file;
  std::optional<Stream> stream;
  std::string bytes;  ///< prepared for the stream
  std::optional<TemporaryFile> prepared;
};

}  // namespace antpath
