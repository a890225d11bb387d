/*
 * Runs LacksDisplay over a table of command lines and environment variables, the latter handed in
 * through FakeEnvironment, and compares each answer with the row's; the row's name labels a
 * failure.
 */
#include "platform/window_start.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fake_environment.h"

namespace antpath {
namespace {

TEST(WindowStart, AProgramWithoutADisplayIsToldBeforeQtAborts) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::map<std::string, std::string> variables;
    bool lacksDisplay;
  };
  // The rows fix the precedence: Qt's option beats QT_QPA_PLATFORM, and naming xcb or wayland
  // there does not make up for a missing display. In a list one entry that needs no display is
  // enough: "xcb;offscreen" gives false, "wayland;xcb" true.
  const Case cases[] = {
      {"nothing set", {}, {}, true},
      {"empty DISPLAY", {}, {{"DISPLAY", ""}}, true},
      {"X11", {}, {{"DISPLAY", ":0"}}, false},
      {"Wayland", {}, {{"WAYLAND_DISPLAY", "wayland-0"}}, false},
      {"xcb asked for", {}, {{"QT_QPA_PLATFORM", "xcb"}}, true},
      {"wayland asked for", {}, {{"QT_QPA_PLATFORM", "wayland-egl"}}, true},
      {"offscreen", {}, {{"QT_QPA_PLATFORM", "offscreen"}}, false},
      {"offscreen with an option", {}, {{"QT_QPA_PLATFORM", "offscreen:enable_fonts"}}, false},
      {"a list falling back to offscreen", {}, {{"QT_QPA_PLATFORM", "xcb;offscreen"}}, false},
      {"a list of displays only", {}, {{"QT_QPA_PLATFORM", "wayland;xcb"}}, true},
      {"Qt's option", {"-platform", "offscreen"}, {}, false},
      {"Qt's option over the variable",
       {"--platform", "xcb"},
       {{"QT_QPA_PLATFORM", "offscreen"}},
       true},
      {"a model file named like the option's value", {"offscreen"}, {}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LacksDisplay(c.args, FakeEnvironment(c.variables)), c.lacksDisplay) << c.name;
}

}  // namespace
}  // namespace antpath
