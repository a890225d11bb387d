#include "study/picture_output.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <iterator>
#include <string>

#include "platform/app_error.h"

namespace antpath {

namespace {

namespace fs = std::filesystem;

size_t Entries(const fs::path& folder) {
  return static_cast<size_t>(
      std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// A picture replaces its file only whole, when it is put in place; one that cannot take its name
// names the file and leaves no temporary file behind.
TEST(StudyPictureOutput, ReplacesItsFileOnlyWhenPutInPlace) {
  QTemporaryDir temporary;
  ASSERT_TRUE(temporary.isValid());
  const fs::path folder = temporary.path().toStdString(), file = folder / "plot.png";
  {
    PictureOutput picture(file);
    picture.Prepare("new picture");
    EXPECT_FALSE(fs::exists(file)) << "prepared beside it";
    picture.Commit();
  }
  EXPECT_EQ(Entries(folder), 1u);
  const fs::path taken = folder / "taken.png";
  try {
    PictureOutput picture(taken);
    picture.Prepare("picture");
    fs::create_directories(taken / "inside");  // a folder takes the name meanwhile
    picture.Commit();
    ADD_FAILURE() << "put in place";
  } catch (const AppError& error) {
    EXPECT_NE(std::string(error.what()).find(taken.string()), std::string::npos) << error.what();
  }
  EXPECT_EQ(Entries(folder), 2u) << "the plot and the folder, no temporary file";
}

}  // namespace

}  // namespace antpath
