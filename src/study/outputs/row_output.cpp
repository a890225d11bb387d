/*
 * Routes a header and rows to a part file or a stream, one of which the constructor sets; the
 * steps that concern only a part file do nothing for a stream.
 */
#include "study/outputs/row_output.h"

#include <utility>

namespace antpath {

RowOutput::RowOutput(const std::filesystem::path& file, std::string header)
    : header(std::move(header)) {
  if (IsStream(file)) {
    stream.emplace(file);
    return;
  }
  part.emplace(file);
  try {
    part->Append(this->header);
  } catch (...) {
    // A throwing constructor leaves no object to call Discard on, so the part file is removed
    // here.
    part->Discard();
    throw;
  }
}

void RowOutput::Begin() const {
  if (stream) stream->Write(header);
}

void RowOutput::Append(std::string_view rows) const {
  if (stream)
    stream->Write(rows);
  else
    part->Append(rows);
}

void RowOutput::Sync() const {
  if (part) part->Sync();
}

void RowOutput::Complete() const {
  if (part) part->Complete();
}

void RowOutput::Discard() const {
  if (part) part->Discard();
}

std::optional<std::filesystem::path> RowOutput::Part() const {
  if (!part) return std::nullopt;
  return part->Path();
}

}  // namespace antpath
