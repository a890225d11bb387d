#include "study/outputs/picture_output.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app_error.h"
#include "platform/file_io.h"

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

/// The hidden temporary files in `folder`, by name.
std::vector<fs::path> Temporaries(const fs::path& folder) {
  std::vector<fs::path> hidden;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(".antpath-")) hidden.push_back(entry.path());
  return hidden;
}

// A picture written piece by piece goes into its temporary file as it comes, never held whole:
// after each piece the temporary file holds every piece so far, the file none. Put in place, the
// file holds them all.
TEST(StudyPictureOutput, TakesAWrittenPictureIntoItsTemporaryFileAsItComes) {
  QTemporaryDir temporary;
  ASSERT_TRUE(temporary.isValid());
  const fs::path folder = temporary.path().toStdString(), file = folder / "run.gif";
  PictureOutput picture(file);
  std::string written;
  picture.PrepareWritten([&](const ByteSink& sink) {
    for (const std::string_view piece : {"GIF89a", "first frame", "second frame", ";"}) {
      sink(piece);
      written += piece;
      const std::vector<fs::path> hidden = Temporaries(folder);
      ASSERT_EQ(hidden.size(), 1u);
      EXPECT_EQ(ReadFileBytes(hidden.front()), written);
      EXPECT_FALSE(fs::exists(file));
    }
  });
  picture.Commit();
  EXPECT_EQ(ReadFileBytes(file), "GIF89afirst framesecond frame;");
  EXPECT_EQ(Entries(folder), 1u);
}

// A picture whose writing fails, as on a full disk, leaves the earlier file as it was and no
// temporary file.
TEST(StudyPictureOutput, APictureThatFailsHalfWrittenLeavesTheEarlierFile) {
  QTemporaryDir temporary;
  ASSERT_TRUE(temporary.isValid());
  const fs::path folder = temporary.path().toStdString(), file = folder / "run.gif";
  WriteFileBytes(file, "earlier animation");
  PictureOutput picture(file);
  EXPECT_THROW(picture.PrepareWritten([](const ByteSink& sink) {
    sink("GIF89a");
    throw AppError("Do souboru nelze zapsat: run.gif (No space left on device)");
  }),
               AppError);
  EXPECT_EQ(ReadFileBytes(file), "earlier animation");
  EXPECT_EQ(Entries(folder), 1u);
}

}  // namespace

}  // namespace antpath
