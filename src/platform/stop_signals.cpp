#include "platform/stop_signals.h"

#include <atomic>
#include <csignal>

namespace antpath {

namespace {

std::atomic<int> caught = 0;
std::atomic<bool> requested = false;
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "set from a signal handler");

struct sigaction savedInterrupt, savedTerminate;

void Catch(int signal) {
  caught.store(signal);
  requested.store(true);
}

}  // namespace

CaughtStopSignals::CaughtStopSignals() {
  caught = 0;
  requested = false;
  struct sigaction action {};
  action.sa_handler = Catch;
  sigemptyset(&action.sa_mask);
  // Calls under way go on; the next signal takes the default and ends the process.
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(SIGINT, &action, &savedInterrupt);
  sigaction(SIGTERM, &action, &savedTerminate);
  // A signal the process was started to ignore, as a shell starts a background job, stays so.
  if (savedInterrupt.sa_handler == SIG_IGN) sigaction(SIGINT, &savedInterrupt, nullptr);
  if (savedTerminate.sa_handler == SIG_IGN) sigaction(SIGTERM, &savedTerminate, nullptr);
}

CaughtStopSignals::~CaughtStopSignals() {
  sigaction(SIGINT, &savedInterrupt, nullptr);
  sigaction(SIGTERM, &savedTerminate, nullptr);
  caught = 0;
  requested = false;
}

int StopSignal() {
  return caught.load();
}

const std::atomic<bool>& StopRequested() {
  return requested;
}

std::string StopSignalName(int signal) {
  return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : std::to_string(signal);
}

}  // namespace antpath
