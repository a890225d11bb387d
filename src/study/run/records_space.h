#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "inputs/search_inputs.h"
#include "search/visibility.h"
#include "search/yard.h"

namespace antpath {

/// What the records of a study's runs take on the disk: each run's snapshot and report, whole
/// blocks each, and its line of res.txt.
struct RecordsSize {
  uint64_t bytes = 0;
  uint64_t files = 0;
};

/// The records of `runs` runs of the search of `inputs` on `model` (the strategy aside) under
/// `visibility`, in a file system of `blockSize`-byte blocks: a little more than they take.
RecordsSize EstimatedRecords(const tYard& model, const SearchInputs& inputs, Visibility visibility,
                             uint64_t runs, uint64_t blockSize);

/// Refuses, with AppError naming the estimate (EstimatedRecords), the free space and the ways
/// out, a study whose records of `runs` runs would not fit in the free space of the file system
/// of `folder`, the records folder, which may not exist yet. A file system that cannot tell its
/// free space refuses nothing.
void RefuseRecordsBeyondFreeSpace(const tYard& model, const SearchInputs& inputs,
                                  Visibility visibility, uint64_t runs,
                                  const std::filesystem::path& folder);

/// A size in bytes as people read it, in decimal units to three significant digits with the
/// decimal separator given: "940 B", "2,92 kB", "29,2 MB", "292 GB".
std::string ByteSizeText(uint64_t bytes, std::string_view decimalSeparator);

}  // namespace antpath
