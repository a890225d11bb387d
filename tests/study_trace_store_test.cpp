#include "study/outputs/trace_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <vector>

#include "platform/app_error.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

using Trace = std::vector<std::optional<float>>;

CycleTrace AsCycleTrace(const Trace& trace) {
  CycleTrace lengths;
  for (const std::optional<float>& best : trace) lengths.push_back(best.value_or(INFINITY));
  return lengths;
}

/// Runs of 0 ... 40 cycles, each arriving at some cycle or never, then getting shorter now and
/// then, with lengths from a few values so that ties are common.
std::vector<Trace> RandomGroup(std::mt19937& random, size_t runs) {
  std::vector<Trace> group;
  for (size_t r = 0; r < runs; ++r) {
    Trace trace(random() % 41);
    const size_t arrival = random() % 50;
    float length = 100 + static_cast<float>(random() % 8);
    for (size_t c = arrival; c < trace.size(); ++c) {
      if (random() % 4 == 0) length -= static_cast<float>(random() % 3) * 0.5f;
      trace[c] = length;
    }
    group.push_back(std::move(trace));
  }
  return group;
}

// The store gives what MedianBestPerCycle gives over the traces held in memory, for every group,
// whether the blocks hold all cycles, a few or one at a time.
TEST(StudyTraceStore, MediansEqualThoseOfTheTracesInMemory) {
  std::mt19937 random(7);
  for (const size_t blockValues : {size_t{1} << 20, size_t{100}, size_t{1}}) {
    TraceStore store(fs::temp_directory_path(), blockValues);
    std::vector<std::vector<Trace>> groups;
    for (const size_t runs : {size_t{1}, size_t{9}, size_t{40}, size_t{1}}) {
      groups.push_back(RandomGroup(random, runs));
      for (const Trace& trace : groups.back()) store.Add(groups.size() - 1, trace);
    }
    ASSERT_EQ(store.Groups(), groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
      std::vector<CycleTrace> inMemory;
      for (const Trace& trace : groups[g]) inMemory.push_back(AsCycleTrace(trace));
      EXPECT_EQ(store.MedianPerCycle(g), MedianBestPerCycle(inMemory))
          << "group " << g << ", block of " << blockValues;
    }
  }
}

// Runs that write more than the store keeps in memory before writing to the file.
TEST(StudyTraceStore, ManyLongRunsPassThroughTheFile) {
  TraceStore store(fs::temp_directory_path());
  std::vector<CycleTrace> inMemory;
  for (int r = 0; r < 300; ++r) {
    Trace trace(2000, std::nullopt);
    for (size_t c = static_cast<size_t>(r); c < trace.size(); ++c)
      trace[c] = 200 - static_cast<float>(r % 17) - static_cast<float>(c) / 1000;
    store.Add(0, trace);
    inMemory.push_back(AsCycleTrace(trace));
  }
  EXPECT_EQ(store.MedianPerCycle(0), MedianBestPerCycle(inMemory));
}

TEST(StudyTraceStore, AFolderThatTakesNoFileIsNamed) {
  const fs::path missing = fs::temp_directory_path() / "antpath-no-such-folder";
  try {
    TraceStore store(missing);
    FAIL() << "a store in a missing folder";
  } catch (const AppError& error) {
    EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos) << error.what();
  }
}

}  // namespace

}  // namespace antpath
