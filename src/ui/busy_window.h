#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/clock.h"

class QObject;

namespace antpath {

/// The program while a run holds the user-interface thread, from construction to destruction:
/// the busy cursor is shown and mouse and key input is discarded. Whenever the calling thread's
/// clock is read at least 100 ms (of that clock) after the last time, the events that came in
/// meanwhile are delivered, so the windows are repainted; the clock answers exactly what the
/// clock it wraps answers. The input still queued at the end is discarded as well; closing the
/// windows is not input, and LastWindowClosed tells it.
class BusyWindow {
 public:
  static constexpr uint32_t kDeliveryEveryMs = 100;

  BusyWindow();
  ~BusyWindow();
  BusyWindow(const BusyWindow&) = delete;
  BusyWindow& operator=(const BusyWindow&) = delete;

  /// True from the delivery in which the application's last window was closed on: the program
  /// is about to end, and so should the run.
  const std::atomic<bool>& LastWindowClosed() const { return lastWindowClosed; }

 private:
  uint32_t ReadClock();
  static void DeliverQueuedEvents();

  std::atomic<bool> lastWindowClosed = false;
  std::unique_ptr<QObject> inputDiscard;  ///< the application's event filter while busy
  Clock wrappedClock = CurrentClock();
  std::optional<uint32_t> lastDeliveryMs;  ///< reading of the last delivery; none before the first
  ScopedClock clock{[this] { return ReadClock(); }};
};

}  // namespace antpath
