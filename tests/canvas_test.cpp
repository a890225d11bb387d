#include "render/canvas.h"

#include <gtest/gtest.h>

#include <QColor>
#include <random>
#include <string>
#include <vector>

namespace {

const QColor kGreen(34, 139, 34);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);

// The picture as text, one line per row: '#' black, 'o' green, '.' white, '?' anything else.
std::string Art(const Canvas& canvas) {
  std::string art;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      const QRgb pixel = canvas.Picture().pixel(x, y);
      if (pixel == QColor(Qt::black).rgb())
        art += '#';
      else if (pixel == kGreen.rgb())
        art += 'o';
      else if (pixel == QColor(Qt::white).rgb())
        art += '.';
      else
        art += '?';
    }
    art += '\n';
  }
  return art;
}

std::string Lines(std::initializer_list<const char*> rows) {
  std::string art;
  for (const char* row : rows) art += std::string(row) + '\n';
  return art;
}

bool Is(const Canvas& canvas, int x, int y, QColor color) {
  return canvas.Picture().pixel(x, y) == color.rgb();
}

// The smallest box [x1, x2) x [y1, y2) that holds every pixel of the colour; empty when none.
struct Ink {
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
  bool Empty() const { return x2 < 0; }
  int Width() const { return x2 - x1; }
  int Height() const { return y2 - y1; }
};

Ink InkOf(const Canvas& canvas, QColor color) {
  Ink ink;
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      if (Is(canvas, x, y, color)) {
        ink.x1 = std::min(ink.x1, x);
        ink.y1 = std::min(ink.y1, y);
        ink.x2 = std::max(ink.x2, x + 1);
        ink.y2 = std::max(ink.y2, y + 1);
      }
  return ink;
}

// Every pixel of the picture is one of the two colours: nothing blended in between.
bool OnlyTwoColours(const Canvas& canvas, QColor a, QColor b) {
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      if (!Is(canvas, x, y, a) && !Is(canvas, x, y, b)) return false;
  return true;
}

TEST(Canvas, NewCanvasIsWhiteWithTheClassicState) {
  Canvas canvas(680, 649);
  ASSERT_EQ(canvas.Width(), 680);
  ASSERT_EQ(canvas.Height(), 649);
  EXPECT_EQ(canvas.Picture().size(), QSize(680, 649));
  EXPECT_EQ(InkOf(canvas, Qt::white).Width(), 680);
  EXPECT_EQ(InkOf(canvas, Qt::white).Height(), 649);
  EXPECT_TRUE(OnlyTwoColours(canvas, Qt::white, Qt::white));
  EXPECT_EQ(canvas.PenColor(), QColor(Qt::black));
  EXPECT_EQ(canvas.PenWidth(), 1);
  EXPECT_FALSE(canvas.BrushIsClear());
  EXPECT_EQ(canvas.BrushColor(), QColor(Qt::white));
  EXPECT_EQ(canvas.FontColor(), QColor(Qt::black));
}

TEST(Canvas, FillRectCoversTheBoxWithoutItsRightAndBottomEdgeFromAnyCorners) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
  };
  const Case cases[] = {
      {"top left, bottom right", 1, 1, 4, 3},
      {"bottom right, top left", 4, 3, 1, 1},
      {"bottom left, top right", 1, 3, 4, 1},
      {"top right, bottom left", 4, 1, 1, 3},
  };
  const std::string expected = Lines({
      "......",
      ".ooo..",
      ".ooo..",
      "......",
      "......",
  });
  for (const Case& c : cases) {
    Canvas canvas(6, 5);
    canvas.SetBrushColor(kGreen);
    canvas.FillRect(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Art(canvas), expected) << c.name;
  }
}

TEST(Canvas, FillRectWithAClearBrushPaintsNothing) {
  Canvas canvas(6, 5);
  canvas.SetBrushColor(kGreen);
  canvas.SetBrushClear();
  canvas.FillRect(0, 0, 6, 5);
  EXPECT_EQ(InkOf(canvas, kGreen).Empty(), true);
}

TEST(Canvas, FillRectIsClippedToThePicture) {
  Canvas canvas(4, 3);
  canvas.SetBrushColor(kGreen);
  canvas.FillRect(-100, -50, 2, 200);
  EXPECT_EQ(Art(canvas), Lines({"oo..", "oo..", "oo.."}));
}

TEST(Canvas, RectangleFramesInsideItsBoxWithThePenAndFillsWithTheBrush) {
  struct Case {
    const char* name;
    int penWidth;
    bool clearBrush;
    std::string art;
  };
  const Case cases[] = {
      {"1-pixel pen, solid brush", 1, false,
       Lines({"#######", "#ooooo#", "#ooooo#", "#ooooo#", "#ooooo#", "#######"})},
      {"2-pixel pen, solid brush", 2, false,
       Lines({"#######", "#######", "##ooo##", "##ooo##", "#######", "#######"})},
      {"1-pixel pen, clear brush", 1, true,
       Lines({"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#######"})},
  };
  for (const Case& c : cases) {
    Canvas canvas(7, 6);
    canvas.SetPenWidth(c.penWidth);
    canvas.SetBrushColor(kGreen);
    if (c.clearBrush) canvas.SetBrushClear();
    canvas.Rectangle(7, 6, 0, 0);
    EXPECT_EQ(Art(canvas), c.art) << c.name;
  }
}

// The window clears its image with a white rectangle over the whole picture, which leaves a
// black frame one pixel wide on all four sides.
TEST(Canvas, RectangleOverTheWholePictureLeavesAOnePixelFrame) {
  Canvas canvas(680, 649);
  canvas.SetBrushColor(kRed);
  canvas.FillRect(0, 0, 680, 649);
  canvas.SetBrushColor(Qt::white);
  canvas.Rectangle(0, 0, 680, 649);
  for (auto [x, y] : {std::pair{0, 0}, {679, 0}, {0, 648}, {679, 648}, {340, 0}, {679, 324}})
    EXPECT_TRUE(Is(canvas, x, y, Qt::black)) << x << ", " << y;
  for (auto [x, y] : {std::pair{1, 1}, {678, 647}, {340, 324}})
    EXPECT_TRUE(Is(canvas, x, y, Qt::white)) << x << ", " << y;
}

TEST(Canvas, LinesCoverBothEndsAndArePenWideAcrossTheirMainDirection) {
  struct Case {
    const char* name;
    int penWidth;
    std::vector<QPoint> points;  // move to the first, then a line to each further one
    std::string art;
  };
  const Case cases[] = {
      {"horizontal",
       1,
       {{1, 2}, {5, 2}},
       Lines({".......", ".......", ".#####.", ".......", "......."})},
      {"vertical",
       1,
       {{3, 0}, {3, 4}},
       Lines({"...#...", "...#...", "...#...", "...#...", "...#..."})},
      {"diagonal",
       1,
       {{0, 0}, {4, 4}},
       Lines({"#......", ".#.....", "..#....", "...#...", "....#.."})},
      // y = x / 3 rounded: rows 0, 0, 1, 1, 1, 2, 2
      {"shallow",
       1,
       {{0, 0}, {6, 2}},
       Lines({"##.....", "..###..", ".....##", ".......", "......."})},
      // x = 2 + y / 3 rounded: columns 2, 2, 3, 3
      {"steep",
       1,
       {{2, 0}, {3, 3}},
       Lines({"..#....", "..#....", "...#...", "...#...", "......."})},
      {"the pen moves on",
       1,
       {{0, 0}, {3, 0}, {3, 3}, {6, 3}},
       Lines({"####...", "...#...", "...#...", "...####", "......."})},
      {"2-pixel horizontal: its row and the one above",
       2,
       {{1, 2}, {5, 2}},
       Lines({".......", ".#####.", ".#####.", ".......", "......."})},
      {"2-pixel vertical: its column and the one left",
       2,
       {{3, 0}, {3, 4}},
       Lines({"..##...", "..##...", "..##...", "..##...", "..##..."})},
      {"2-pixel shallow",
       2,
       {{0, 1}, {6, 3}},
       Lines({"##.....", "#####..", "..#####", ".....##", "......."})},
      {"a point",
       1,
       {{2, 2}, {2, 2}},
       Lines({".......", ".......", "..#....", ".......", "......."})},
  };
  for (const Case& c : cases) {
    Canvas canvas(7, 5);
    canvas.SetPenWidth(c.penWidth);
    canvas.MoveTo(c.points[0].x(), c.points[0].y());
    for (size_t k = 1; k < c.points.size(); ++k) canvas.LineTo(c.points[k].x(), c.points[k].y());
    EXPECT_EQ(Art(canvas), c.art) << c.name;
  }
}

TEST(Canvas, ALineCoversTheSamePixelsInBothDirections) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> coordinate(-5, 45);
  for (int trial = 0; trial < 300; ++trial) {
    const QPoint a(coordinate(random), coordinate(random)),
        b(coordinate(random), coordinate(random));
    const int penWidth = 1 + trial % 3;
    Canvas forward(40, 40), backward(40, 40);
    for (Canvas* canvas : {&forward, &backward}) canvas->SetPenWidth(penWidth);
    forward.MoveTo(a.x(), a.y());
    forward.LineTo(b.x(), b.y());
    backward.MoveTo(b.x(), b.y());
    backward.LineTo(a.x(), a.y());
    ASSERT_EQ(Art(forward), Art(backward))
        << "(" << a.x() << ", " << a.y() << ") - (" << b.x() << ", " << b.y() << ")";
  }
}

TEST(Canvas, LinesAreClippedToThePicture) {
  Canvas canvas(5, 3);
  canvas.MoveTo(-1000, 1);
  canvas.LineTo(2000, 1);
  canvas.MoveTo(-10, -10);
  canvas.LineTo(10, -10);
  EXPECT_EQ(Art(canvas), Lines({".....", "#####", "....."}));
}

TEST(Canvas, EllipseCoversThePixelsWhoseCentreLiesInTheInscribedEllipse) {
  struct Case {
    const char* name;
    bool clearBrush;
    std::string art;
  };
  // An 8 x 8 box: the circle of radius 4 holds rows of 4, 6, 8, 8, 8, 8, 6 and 4 pixel centres;
  // the fill is what the circle of radius 3 holds.
  const Case cases[] = {
      {"solid brush", false,
       Lines({"..........", "...####...", "..#oooo#..", ".#oooooo#.", ".#oooooo#.", ".#oooooo#.",
              ".#oooooo#.", "..#oooo#..", "...####...", ".........."})},
      {"clear brush", true,
       Lines({"..........", "...####...", "..#....#..", ".#......#.", ".#......#.", ".#......#.",
              ".#......#.", "..#....#..", "...####...", ".........."})},
  };
  for (const Case& c : cases) {
    for (bool reversed : {false, true}) {
      Canvas canvas(10, 10);
      canvas.SetBrushColor(kGreen);
      if (c.clearBrush) canvas.SetBrushClear();
      if (reversed)
        canvas.Ellipse(9, 1, 1, 9);
      else
        canvas.Ellipse(1, 1, 9, 9);
      EXPECT_EQ(Art(canvas), c.art) << c.name << (reversed ? ", corners reversed" : "");
    }
  }
}

TEST(Canvas, EllipsePartlyOutsideThePictureIsClipped) {
  Canvas canvas(4, 4);
  canvas.SetBrushColor(Qt::black);
  canvas.Ellipse(-4, -4, 4, 4);
  EXPECT_EQ(Art(canvas), Lines({"####", "####", "###.", "##.."}));
}

TEST(Canvas, FontSizesInPointsBecomePixelsAt96Dpi) {
  struct Case {
    int points, pixels;
  };
  const Case cases[] = {{6, 8}, {8, 11}, {9, 12}, {10, 13}, {12, 16}};
  Canvas canvas(10, 10);
  for (const Case& c : cases) {
    canvas.SetFontSize(c.points);
    EXPECT_EQ(canvas.FontPixels(), c.pixels) << c.points << " points";
  }
  canvas.SetFontHeight(35);
  EXPECT_EQ(canvas.FontPixels(), 35);
}

// DejaVu's capitals stand about 0.73 of the character height.
TEST(Canvas, TextHangsFromItsTopLeftCornerAsTallAsTheFont) {
  for (int pixels : {8, 12, 13, 16, 35}) {
    Canvas canvas(200, 80);
    canvas.SetBrushClear();
    canvas.SetFontColor(kBlue);
    canvas.SetFontHeight(pixels);
    canvas.TextOut(20, 10, "HEH");
    const Ink ink = InkOf(canvas, kBlue);
    ASSERT_FALSE(ink.Empty()) << pixels << " px";
    EXPECT_GE(ink.x1, 20) << pixels << " px";
    EXPECT_LT(ink.x1, 20 + pixels / 4 + 1) << pixels << " px";
    EXPECT_GE(ink.y1, 10) << pixels << " px";
    EXPECT_LE(ink.y2, 10 + pixels) << pixels << " px";
    EXPECT_GE(ink.Height(), 0.6 * pixels) << pixels << " px";
    EXPECT_LE(ink.Height(), 0.85 * pixels) << pixels << " px";
  }
}

TEST(Canvas, TextWithAClearBrushLeavesTheBackgroundAndIsNotSmoothed) {
  Canvas canvas(120, 40);
  canvas.SetBrushColor(kGreen);
  canvas.FillRect(0, 0, 120, 40);
  canvas.SetBrushClear();
  canvas.SetFontColor(kRed);
  canvas.SetFontSize(12);
  canvas.TextOut(10, 10, "START 0123");
  EXPECT_FALSE(InkOf(canvas, kRed).Empty());
  EXPECT_TRUE(OnlyTwoColours(canvas, kGreen, kRed));
}

TEST(Canvas, TextWithASolidBrushStandsInABrushColouredCell) {
  Canvas canvas(120, 40);
  canvas.SetBrushColor(kGreen);
  canvas.FillRect(0, 0, 120, 40);
  canvas.SetBrushColor(kYellow);
  canvas.SetFontColor(kRed);
  canvas.SetFontSize(10);
  canvas.TextOut(10, 10, "x 12");
  const Ink cell = InkOf(canvas, kYellow), text = InkOf(canvas, kRed);
  EXPECT_EQ(cell.x1, 10);
  EXPECT_EQ(cell.y1, 10);
  EXPECT_GE(cell.Height(), 13);
  EXPECT_LE(cell.Height(), 17);
  EXPECT_FALSE(text.Empty());
  EXPECT_TRUE(text.x1 >= cell.x1 && text.x2 <= cell.x2 && text.y1 >= cell.y1 && text.y2 <= cell.y2);
  for (int y = 0; y < canvas.Height(); ++y)
    for (int x = 0; x < canvas.Width(); ++x)
      ASSERT_TRUE(Is(canvas, x, y, kGreen) || Is(canvas, x, y, kYellow) || Is(canvas, x, y, kRed))
          << x << ", " << y;
}

// "CÍL" read as UTF-8 has an accent over the I: as wide as "CIL", taller.
TEST(Canvas, TextIsReadAsUtf8) {
  Canvas plain(120, 40), accented(120, 40);
  for (Canvas* canvas : {&plain, &accented}) {
    canvas->SetBrushClear();
    canvas->SetFontSize(12);
  }
  plain.TextOut(10, 5, "CIL");
  accented.TextOut(10, 5, "CÍL");
  const Ink plainInk = InkOf(plain, Qt::black), accentedInk = InkOf(accented, Qt::black);
  EXPECT_EQ(accentedInk.x1, plainInk.x1);
  EXPECT_EQ(accentedInk.x2, plainInk.x2);
  EXPECT_EQ(accentedInk.y2, plainInk.y2);
  EXPECT_LT(accentedInk.y1, plainInk.y1);
}

TEST(Canvas, TextBeyondTheRightEdgeIsClipped) {
  Canvas canvas(680, 649);
  canvas.SetBrushClear();
  canvas.SetFontColor(kBlue);
  canvas.SetFontHeight(35);
  canvas.TextOut(500, 324, "Cesta nenalezena.");
  const Ink ink = InkOf(canvas, kBlue);
  EXPECT_GE(ink.x1, 500);
  EXPECT_EQ(ink.x2, 680);
  EXPECT_GE(ink.y1, 324);
  EXPECT_LE(ink.y2, 324 + 35);
}

}  // namespace
