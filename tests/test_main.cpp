#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QStyleFactory>
#include <cstdlib>

// Every test program runs headless: Qt's offscreen platform unless the caller chose another,
// also when ctest discovers the tests without the test environment.
int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  // The window is tested in the style the program sets.
  QApplication::setStyle(QStyleFactory::create("Windows"));
  if (!QFontMetrics(QFont()).inFont(QChar('A'))) {
    std::fputs("No font renders text; install fonts-dejavu-core.\n", stderr);
    return 1;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
