#pragma once

#include <QApplication>
#include <QString>
#include <QStyle>
#include <QStyleFactory>

namespace antpath {

/// The application's style for as long as it lives; the tests' own afterwards.
class ScopedStyle {
 public:
  explicit ScopedStyle(const char* name) : saved(QApplication::style()->name()) {
    QApplication::setStyle(QStyleFactory::create(name));
  }
  ScopedStyle(const ScopedStyle&) = delete;
  ScopedStyle& operator=(const ScopedStyle&) = delete;
  ~ScopedStyle() { QApplication::setStyle(QStyleFactory::create(saved)); }

 private:
  QString saved;
};

}  // namespace antpath
