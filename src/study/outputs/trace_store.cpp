/*
 * Keeps the best lengths of all runs in a file and takes medians per cycle from it in limited
 * memory. A run is stored as a 32-bit count of cycles followed by that many floats, and the runs
 * of a group lie next to each other, so the offset of the first is enough to find them. Add
 * gathers these records in `pending` and Flush moves them to the file behind `written`.
 * MedianPerCycle flushes first, then reads the group from its start once for each block of cycles.
 */
#include "study/outputs/trace_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/app_error.h"

namespace antpath {

namespace {

constexpr size_t kPendingBytes = size_t{1} << 20;
// Stored for a cycle that has no best length yet, so that every cycle takes one float.
constexpr float kNotArrived = std::numeric_limits<float>::infinity();

std::string Reason() {
  return std::generic_category().message(errno);
}

/// Reads the bytes of a file from an offset on, one buffer at a time.
class SequentialReader {
 public:
  SequentialReader(int descriptor, uint64_t offset, const std::filesystem::path& folder)
      : descriptor(descriptor), offset(offset), folder(folder) {}

  void Read(void* into, size_t bytes) {
    auto* out = static_cast<char*>(into);
    while (bytes > 0) {
      // Both are 0 at first, so the first read fills the buffer. A value that straddles two
      // buffers is put together by the loop.
      if (next == buffer.size()) Refill();
      const size_t part = std::min(bytes, buffer.size() - next);
      std::memcpy(out, buffer.data() + next, part);
      next += part;
      out += part;
      bytes -= part;
    }
  }

 private:
  void Refill() {
    buffer.resize(kPendingBytes);
    const ssize_t got = pread(descriptor, buffer.data(), buffer.size(), static_cast<off_t>(offset));
    if (got <= 0)
      throw AppError("Průběhy běhů nelze číst zpět ze souboru ve složce " + folder.string() + " (" +
                     (got < 0 ? Reason() : "soubor je kratší") + ")");
    buffer.resize(static_cast<size_t>(got));
    offset += static_cast<uint64_t>(got);
    next = 0;
  }

  int descriptor;
  uint64_t offset;
  const std::filesystem::path& folder;
  std::vector<char> buffer;
  size_t next = 0;
};

}  // namespace

TraceStore::TraceStore(const std::filesystem::path& folder, size_t blockValues)
    : folder(folder), blockValues(blockValues) {
  const std::filesystem::path place = folder.empty() ? "." : folder;
  // O_TMPFILE makes a file without a directory entry, so the system frees it once the descriptor
  // is closed, even when the process is killed.
  descriptor = open(place.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (descriptor < 0)
    throw AppError("Ve složce " + place.string() + " nelze vytvořit soubor průběhů běhů (" +
                   Reason() + ")");
}

TraceStore::~TraceStore() {
  close(descriptor);
}

void TraceStore::Add(size_t group, const std::vector<std::optional<float>>& bestAfterCycle) {
  // A run may join the last group or open the next one, nothing else; this keeps each group's
  // records together.
  assert(group == groups.size() || group + 1 == groups.size());
  // Pending bytes count as well, as they reach the file before this run: 1000 written and 200
  // pending give offset 1200.
  if (group == groups.size()) groups.push_back({written + pending.size(), 0, 0});
  Group& into = groups.back();
  const auto cycles = static_cast<uint32_t>(bestAfterCycle.size());
  pending.append(reinterpret_cast<const char*>(&cycles), sizeof cycles);
  for (const std::optional<float>& best : bestAfterCycle) {
    const float length = best.value_or(kNotArrived);
    pending.append(reinterpret_cast<const char*>(&length), sizeof length);
  }
  ++into.runs;
  into.longest = std::max<size_t>(into.longest, cycles);
  if (pending.size() >= kPendingBytes) Flush();
}

void TraceStore::Flush() const {
  for (size_t done = 0; done < pending.size();) {
    // pwrite may take fewer bytes than offered; the loop sends the rest.
    const ssize_t put = pwrite(descriptor, pending.data() + done, pending.size() - done,
                               static_cast<off_t>(written + done));
    if (put < 0)
      throw AppError("Průběhy běhů nelze zapsat do souboru ve složce " + folder.string() + " (" +
                     Reason() + ")");
    done += static_cast<size_t>(put);
  }
  // Moved only after the last byte is out, so a failure leaves `pending` and `written` as they
  // were.
  written += pending.size();
  pending.clear();
}

std::vector<float> TraceStore::Block(const Group& group, size_t first, size_t end) const {
  const size_t width = end - first;
  std::vector<float> block(width * group.runs);
  SequentialReader reader(descriptor, group.offset, folder);
  std::vector<float> lengths;
  // Each run is read whole, even if few of its cycles fall into the block, because the next record
  // begins behind it.
  for (size_t run = 0; run < group.runs; ++run) {
    uint32_t cycles = 0;
    reader.Read(&cycles, sizeof cycles);
    lengths.resize(cycles);
    reader.Read(lengths.data(), cycles * sizeof(float));
    // A run that ended early keeps its last length: with 3 cycles, cycle index 5 reads lengths[2].
    // The values of one cycle lie side by side, so with 4 runs the block's third cycle of run 1 is
    // at 2 * 4 + 1 = 9.
    for (size_t cycle = first; cycle < end; ++cycle)
      block[(cycle - first) * group.runs + run] =
          cycles == 0 ? kNotArrived : lengths[std::min<size_t>(cycle, cycles - 1)];
  }
  return block;
}

std::vector<std::optional<double>> TraceStore::MedianPerCycle(size_t group) const {
  Flush();
  const Group& of = groups[group];
  // 4194304 values and 1000 runs give blocks of 4194 cycles. The outer maximum keeps the step at 1
  // or more when the runs outnumber the values, as a step of 0 would never end the loop.
  const size_t blockCycles = std::max<size_t>(1, blockValues / std::max<size_t>(of.runs, 1));
  std::vector<std::optional<double>> medians;
  std::vector<double> lengths;
  for (size_t first = 0; first < of.longest; first += blockCycles) {
    const size_t end = std::min(of.longest, first + blockCycles);
    const std::vector<float> block = Block(of, first, end);
    for (size_t cycle = first; cycle < end; ++cycle) {
      const auto row = block.begin() + static_cast<ptrdiff_t>((cycle - first) * of.runs);
      lengths.assign(row, row + static_cast<ptrdiff_t>(of.runs));
      medians.push_back(MedianOfArrived(lengths));
    }
  }
  return medians;
}

}  // namespace antpath
