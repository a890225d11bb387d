#pragma once

#include <atomic>
#include <string>

namespace antpath {

/// While the object lives, SIGINT and SIGTERM do not end the process: the first one is kept for
/// StopSignal to tell, so that the work in progress can end cleanly, and puts back the default,
/// so that a second one ends the process at once. A signal the process ignores, as a shell's
/// background job ignores SIGINT, stays ignored. The handling before is put back when the object
/// goes. One object at a time in a process.
class CaughtStopSignals {
 public:
  CaughtStopSignals();
  CaughtStopSignals(const CaughtStopSignals&) = delete;
  CaughtStopSignals& operator=(const CaughtStopSignals&) = delete;
  ~CaughtStopSignals();
};

/// The signal caught since CaughtStopSignals was made, 0 when none. Safe from any thread.
int StopSignal();
/// Set when a signal has been caught: a flag for work that stops when asked.
const std::atomic<bool>& StopRequested();
/// The name of a stop signal: SIGINT or SIGTERM.
std::string StopSignalName(int signal);

}  // namespace antpath
