#include "ui/busy_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/clock.h"
#include "posted_input.h"

namespace antpath {

namespace {

/// A clock that answers the given readings in turn.
class ScriptedReadings {
 public:
  explicit ScriptedReadings(std::vector<uint32_t> readings) : readings(std::move(readings)) {}

  uint32_t Next() {
    current = readings.at(next++);
    return current;
  }
  uint32_t Current() const { return current; }
  std::size_t Taken() const { return next; }

 private:
  std::vector<uint32_t> readings;
  std::size_t next = 0;
  uint32_t current = 0;
};

TEST(BusyWindow, ClockAnswersWhatTheClockItWrapsAnswers) {
  const std::vector<uint32_t> readings = {5, 5, 104, 105, 300, 86'399'990, 20, 20};
  ScriptedReadings script(readings);
  const ScopedClock scripted([&script] { return script.Next(); });
  {
    const BusyWindow busy;
    for (std::size_t i = 0; i + 1 < readings.size(); ++i) {
      EXPECT_EQ(MillisecondOfDay(), readings[i]) << "reading " << i;
      EXPECT_EQ(script.Taken(), i + 1) << "one reading of the wrapped clock each";
    }
  }
  EXPECT_EQ(MillisecondOfDay(), 20u) << "the clock before comes back";
}

/// Counts the events posted to it and records the clock's readings at which they arrive.
class DeliveryRecorder : public QObject {
 public:
  explicit DeliveryRecorder(const ScriptedReadings& script) : script(script) {}

  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    ++received;
    if (deliveredAt.empty() || deliveredAt.back() != script.Current())
      deliveredAt.push_back(script.Current());
    return true;
  }

  std::size_t received = 0;
  std::vector<uint32_t> deliveredAt;

 private:
  const ScriptedReadings& script;
};

TEST(BusyWindow, DeliversQueuedEventsOnceEvery100MsOfTheClock) {
  struct Case {
    const char* name;
    std::vector<uint32_t> readings;
    std::vector<uint32_t> deliveredAt;
  };
  const Case cases[] = {
      {"from the first reading on", {1000, 1050, 1099, 1100, 1150, 1199, 1250}, {1100, 1250}},
      {"a clock that stands still", {1000, 1000, 1000}, {}},
      {"one long step", {1000, 9000, 9001}, {9000}},
      {"across midnight", {86'399'950, 86'399'999, 49, 50, 60}, {50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedReadings script(c.readings);
    DeliveryRecorder recorder(script);
    const ScopedClock scripted([&script] { return script.Next(); });
    {
      const BusyWindow busy;
      for (std::size_t i = 0; i < c.readings.size(); ++i) {
        QCoreApplication::postEvent(&recorder, new QEvent(QEvent::User));
        MillisecondOfDay();
      }
      EXPECT_EQ(recorder.deliveredAt, c.deliveredAt);
    }
    EXPECT_EQ(recorder.received, c.readings.size()) << "the rest is delivered at the end";
  }
}

/// Runs `body` inside the application's event loop, as the window's handlers run.
void InEventLoop(const std::function<void()>& body) {
  QTimer::singleShot(0, [&body] {
    body();
    QCoreApplication::exit(0);
  });
  QCoreApplication::exec();
}

// Closing the window during a run ends the run: the close, which comes as an event to the
// window, is told at the delivery that carries it out, and only for the application's last one.
TEST(BusyWindow, TellsWhenTheLastWindowIsClosedWhileBusy) {
  struct Case {
    const char* name;
    bool closeOther, closeMain;
    bool lastClosed;
  };
  const Case cases[] = {
      {"nothing closed", false, false, false},
      {"another window closed", true, false, false},
      {"both windows closed", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget main, other;
    main.show();
    other.show();
    QApplication::processEvents();
    bool beforeDelivery = true, afterDelivery = false;
    InEventLoop([&] {
      uint32_t now = 1000;
      const ScopedClock scripted([&now] { return now += 50; });
      const BusyWindow busy;
      MillisecondOfDay();
      for (QWidget* window : {c.closeOther ? &other : nullptr, c.closeMain ? &main : nullptr})
        if (window != nullptr) QCoreApplication::postEvent(window->windowHandle(), new QCloseEvent);
      beforeDelivery = busy.LastWindowClosed();
      MillisecondOfDay();
      MillisecondOfDay();  // 100 ms after the first reading: a delivery
      afterDelivery = busy.LastWindowClosed();
    });
    EXPECT_FALSE(beforeDelivery);
    EXPECT_EQ(afterDelivery, c.lastClosed);
    EXPECT_EQ(main.isVisible(), !c.closeMain);
  }
}

/// A window with a button and a field that has the keyboard focus.
class BusyWindowInput : public testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(button);
    layout->addWidget(field);
    QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    QApplication::processEvents();
  }

  /// A key for the field, then a click on the button, which takes the focus.
  void PostInput() {
    PostKey(window, Qt::Key_X, "x");
    PostClick(*button);
  }

  QWidget window;
  QPushButton* button = new QPushButton("OK", &window);
  QLineEdit* field = new QLineEdit(&window);
  int clicks = 0;
};

TEST_F(BusyWindowInput, InputWhileBusyIsDiscardedAndInputAfterIsTaken) {
  uint32_t now = 1000;
  const ScopedClock scripted([&now] { return now += 10; });
  {
    const BusyWindow busy;
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    PostInput();
    for (int i = 0; i < 30; ++i) MillisecondOfDay();  // three deliveries
    PostInput();                                      // left for the end
  }
  QApplication::processEvents();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  PostInput();
  QApplication::processEvents();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(field->text(), "x");
}

}  // namespace

}  // namespace antpath
