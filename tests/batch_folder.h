#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/locale.h"
#include "seams.h"

namespace antpath {

/// A fresh folder for a test of antpath-batch, with a program folder of its own and the
/// decimal point as the user's locale.
class BatchFolder : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    std::filesystem::create_directory(Path("program"));
  }

  std::filesystem::path Path(const std::string& name) const {
    return std::filesystem::path(folder.path().toStdString()) / name;
  }

  /// Writes `text` into the folder as the model file `name`; its path.
  std::filesystem::path Model(const std::string& name, const char* text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }

  /// The names in the folder, hidden ones too.
  static std::set<std::string> Names(const std::filesystem::path& path) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path))
      names.insert(entry.path().filename().string());
    return names;
  }

  QTemporaryDir folder;

 private:
  const ScopedLocale point{NumberLocale{".", ",", "d.M.yyyy"}};
  const ScopedProgramFolder programFolder{Path("program")};
};

}  // namespace antpath
