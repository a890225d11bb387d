/*
 * Separates making a picture from putting it in place: a regular file's bytes wait in a temporary
 * file and a stream's in memory, except those that PrepareWritten passes straight through.
 */
#include "study/outputs/picture_output.h"

#include <utility>

namespace antpath {

namespace {

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  // A bare name such as plot.png has an empty parent path, which means the current folder.
  const std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

PictureOutput::PictureOutput(const std::filesystem::path& file) : file(file) {
  if (antpath::IsStream(file))
    stream.emplace(file);
  else
    TemporaryFile(FolderOf(file), "", file);
}

void PictureOutput::Prepare(std::string picture) {
  if (stream) {
    bytes = std::move(picture);
    return;
  }
  prepared.emplace(FolderOf(file), picture, file);
  prepared->Sync();
}

void PictureOutput::PrepareWritten(const std::function<void(const ByteSink&)>& write) {
  if (stream) {
    write([this](std::string_view piece) { stream->Write(piece); });
    return;
  }
  prepared.emplace(FolderOf(file), "", file);
  try {
    write([this](std::string_view piece) { prepared->Append(piece); });
    prepared->Sync();
  } catch (...) {
    prepared.reset();
    throw;
  }
}

// A regular file must have been prepared, since `prepared` is dereferenced unchecked.
void PictureOutput::Commit() const {
  if (stream)
    stream->Write(bytes);
  else
    prepared->ReplaceOnto(file);
}

}  // namespace antpath
