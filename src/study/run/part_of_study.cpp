#include "study/run/part_of_study.h"

namespace antpath {

namespace {

uint32_t RunsBeforePart(uint64_t part, uint64_t count, uint64_t runs) {
  return static_cast<uint32_t>(part * runs / count);
}

}  // namespace

uint32_t PartOfStudy::RunsBefore() const {
  return RunsBeforePart(index, count, runs);
}

uint32_t PartOfStudy::Runs() const {
  return RunsBeforePart(index + uint64_t{1}, count, runs) - RunsBefore();
}

uint32_t PartOfStudy::PartOfSeed(uint64_t seed) const {
  // The last part k with k * runs / count <= the seed's runs before it, rounded down.
  const uint64_t before = seed - firstSeed;
  return static_cast<uint32_t>(((before + 1) * count - 1) / runs);
}

}  // namespace antpath
