// Qt's own texts in the lab, those of its file dialogs: Czech under a Czech locale.

#include "lab/qt_texts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>

namespace antpath {
namespace {

/// The application's texts from `texts` for as long as it lives.
class ScopedTexts {
 public:
  explicit ScopedTexts(QTranslator& texts) : texts(texts) {
    QApplication::installTranslator(&texts);
  }
  ScopedTexts(const ScopedTexts&) = delete;
  ScopedTexts& operator=(const ScopedTexts&) = delete;
  ~ScopedTexts() { QApplication::removeTranslator(&texts); }

 private:
  QTranslator& texts;
};

TEST(QtTexts, TheFileDialogSpeaksCzechUnderACzechLocale) {
  const std::unique_ptr<QTranslator> czech = QtTextsFor(QLocale(QLocale::Czech, QLocale::Czechia));
  ASSERT_NE(czech, nullptr) << "Qt's Czech texts are missing: qt6-translations-l10n";
  const ScopedTexts installed(*czech);
  QFileDialog dialog(nullptr, QString::fromUtf8("Otevřít model"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  const auto* buttons = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text().toStdString(), "&Otevřít");
  EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().toStdString(), "Zrušit");
}

TEST(QtTexts, AreQtsOwnUnderAnotherLocale) {
  EXPECT_EQ(QtTextsFor(QLocale::c()), nullptr);
  EXPECT_EQ(QtTextsFor(QLocale(QLocale::English, QLocale::UnitedKingdom)), nullptr);
}

}  // namespace
}  // namespace antpath
