#include "render/canvas.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace antpath {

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

// The cell of a text in a solid brush, on a canvas that first wrote a text of another height.
Ink CellAfterText(std::optional<int> earlierPixels, int pixels) {
  Canvas canvas(120, 60);
  if (earlierPixels) {
    canvas.SetBrushClear();
    canvas.SetFontHeight(*earlierPixels);
    canvas.TextOut(0, 40, "CÍL 17");
  }
  canvas.SetBrushColor(kYellow);
  canvas.SetFontHeight(pixels);
  canvas.TextOut(10, 5, "CÍL 17");
  return InkOf(canvas, kYellow);
}

TEST(Canvas, TextIsMeasuredInTheFontHeightSetLast) {
  for (const auto& [earlier, pixels] : {std::pair(16, 8), std::pair(8, 16), std::pair(13, 12)}) {
    const Ink alone = CellAfterText(std::nullopt, pixels);
    const Ink after = CellAfterText(earlier, pixels);
    EXPECT_EQ(std::tuple(after.x1, after.y1, after.x2, after.y2),
              std::tuple(alone.x1, alone.y1, alone.x2, alone.y2))
        << pixels << " px after " << earlier << " px";
  }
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

// A plain reading of the drawing rules, one pixel at a time, each checked against the picture's
// bounds: the canvas's own line, box and ellipse code walks only what lies on the picture and
// must come to the same pixels.
class RuleReading {
 public:
  RuleReading(int width, int height) : picture(width, height, QImage::Format_RGB32) {
    picture.fill(Qt::white);
  }

  // At each column of a more horizontal line (each row of a more vertical one) the pixel nearest
  // the straight line, a tie going towards the later end by column, then row; the pen's run of
  // pixels across it.
  void Line(QPoint a, QPoint b, int penWidth, QColor color) {
    if (std::pair(b.x(), b.y()) < std::pair(a.x(), a.y())) std::swap(a, b);
    const int dx = b.x() - a.x(), dy = b.y() - a.y(), signY = dy < 0 ? -1 : 1;
    const bool horizontal = dx >= std::abs(dy);
    const int steps = horizontal ? dx : std::abs(dy);
    for (int i = 0; i <= steps; ++i) {
      if (horizontal) {
        const int x = a.x() + i, y = a.y() + signY * Nearest(i, std::abs(dy), steps);
        for (int k = 0; k < penWidth; ++k) Paint(x, y - penWidth / 2 + k, color);
      } else {
        const int y = a.y() + signY * i, x = a.x() + Nearest(i, dx, steps);
        for (int k = 0; k < penWidth; ++k) Paint(x - penWidth / 2 + k, y, color);
      }
    }
  }

  void FillRect(QRect box, QColor brush) {
    ForEachPixelIn(box, [&](int x, int y) { Paint(x, y, brush); });
  }

  // Pixels within the pen's width of the box's edges are the outline, the others the fill.
  void Rectangle(QRect box, int penWidth, QColor pen, std::optional<QColor> brush) {
    ForEachPixelIn(box, [&](int x, int y) {
      const bool outline = x < box.left() + penWidth || x > box.right() - penWidth ||
                           y < box.top() + penWidth || y > box.bottom() - penWidth;
      if (outline)
        Paint(x, y, pen);
      else if (brush)
        Paint(x, y, *brush);
    });
  }

  // A pixel whose centre lies in the ellipse inscribed in the box but not in the one whose half
  // axes are the pen's width shorter is the outline; one in both is the fill.
  void Ellipse(QRect box, int penWidth, QColor pen, std::optional<QColor> brush) {
    const double a = box.width() / 2.0, b = box.height() / 2.0;
    const double centreX = box.left() + a, centreY = box.top() + b;
    const auto inside = [](double dx, double dy, double a, double b) {
      return a > 0 && b > 0 && (dx / a) * (dx / a) + (dy / b) * (dy / b) <= 1;
    };
    ForEachPixelIn(box, [&](int x, int y) {
      const double dx = x + 0.5 - centreX, dy = y + 0.5 - centreY;
      if (!inside(dx, dy, a, b)) return;
      if (!inside(dx, dy, a - penWidth, b - penWidth))
        Paint(x, y, pen);
      else if (brush)
        Paint(x, y, *brush);
    });
  }

  QImage picture;

 private:
  // i / steps of the way along a rise of `rise` pixels, to the nearest pixel, a half rounded up.
  static int Nearest(int i, int rise, int steps) {
    return steps == 0 ? 0
                      : static_cast<int>(std::floor(static_cast<double>(i) * rise / steps + 0.5));
  }

  void Paint(int x, int y, QColor color) {
    if (x >= 0 && y >= 0 && x < picture.width() && y < picture.height())
      picture.setPixel(x, y, color.rgb());
  }

  template <typename Visit>
  void ForEachPixelIn(QRect box, Visit visit) {
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (box.contains(x, y)) visit(x, y);
  }
};

// The first pixel where two pictures of one size differ, as text; empty when they agree.
std::string FirstDifference(const QImage& actual, const QImage& expected) {
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x)
      if (actual.pixel(x, y) != expected.pixel(x, y))
        return "first differs at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return "";
}

std::string Describe(QPoint a, QPoint b) {
  return "(" + std::to_string(a.x()) + ", " + std::to_string(a.y()) + ") - (" +
         std::to_string(b.x()) + ", " + std::to_string(b.y()) + ")";
}

// A picture wider than high, so that a mix-up of columns and rows shows, and where the random
// ends of lines and corners of boxes come from: on it, around its edges, or far away.
constexpr int kWidth = 48, kHeight = 36;
struct Spread {
  const char* name;
  int margin;  // pixels beyond each edge
};
constexpr Spread kSpreads[] = {
    {"on the picture", 0}, {"crossing the edges", 30}, {"far outside", 5000}};

QPoint RandomPoint(std::mt19937& random, const Spread& spread) {
  std::uniform_int_distribution<int> x(-spread.margin, kWidth - 1 + spread.margin);
  std::uniform_int_distribution<int> y(-spread.margin, kHeight - 1 + spread.margin);
  return {x(random), y(random)};
}

// The line's octant, 0 ... 7, counted around from east; an exact diagonal or axis-parallel line
// counts with one of the two octants it divides.
int Octant(QPoint a, QPoint b) {
  const int dx = b.x() - a.x(), dy = b.y() - a.y();
  const int half = dy < 0 || (dy == 0 && dx < 0) ? 4 : 0;
  const int u = half ? -dx : dx, v = half ? -dy : dy;  // now v > 0, or v == 0 and u >= 0
  if (u > v) return half;
  if (u > 0) return half + 1;
  if (-u < v) return half + 2;
  return half + 3;
}

// The second end: anywhere, or along an exact diagonal or an axis from the first end.
QPoint SecondEnd(std::mt19937& random, const Spread& spread, QPoint first, int trial) {
  const int reach = std::max(kWidth, kHeight) + 2 * spread.margin;
  std::uniform_int_distribution<int> length(-reach, reach);
  const int d = length(random);
  switch (trial % 4) {
    case 2:
      return first + QPoint(d, trial % 8 < 4 ? d : -d);
    case 3:
      return first + (trial % 8 < 4 ? QPoint(d, 0) : QPoint(0, d));
    default:
      return RandomPoint(random, spread);
  }
}

TEST(Canvas, LinesCoverTheSamePixelsAsAPlainReadingOfTheRules) {
  std::mt19937 random(11);
  for (const Spread& spread : kSpreads) {
    std::array<int, 8> perOctant{};
    for (int trial = 0; trial < 600; ++trial) {
      const QPoint a = RandomPoint(random, spread), b = SecondEnd(random, spread, a, trial);
      const int penWidth = 1 + trial / 4 % 2;
      Canvas canvas(kWidth, kHeight);
      RuleReading reading(kWidth, kHeight);
      canvas.SetPenWidth(penWidth);
      canvas.MoveTo(a.x(), a.y());
      canvas.LineTo(b.x(), b.y());
      reading.Line(a, b, penWidth, Qt::black);
      ++perOctant[Octant(a, b)];
      ASSERT_EQ(FirstDifference(canvas.Picture(), reading.picture), "")
          << spread.name << ", pen " << penWidth << ": " << Describe(a, b);
    }
    for (int octant = 0; octant < 8; ++octant)
      EXPECT_GE(perOctant[octant], 20) << spread.name << ", octant " << octant;
  }
}

TEST(Canvas, BoxesCoverTheSamePixelsAsAPlainReadingOfTheRules) {
  enum class Shape { kFill, kRectangle, kEllipse };
  struct Case {
    const char* name;
    Shape shape;
  };
  const Case cases[] = {
      {"filled box", Shape::kFill},
      {"rectangle", Shape::kRectangle},
      {"ellipse", Shape::kEllipse},
  };
  std::mt19937 random(12);
  for (const Case& c : cases) {
    for (const Spread& spread : kSpreads) {
      for (int trial = 0; trial < 300; ++trial) {
        const QPoint a = RandomPoint(random, spread), b = RandomPoint(random, spread);
        const QRect box(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                        QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
        const int penWidth = 1 + trial % 3;
        const std::optional<QColor> brush =
            trial % 2 == 0 ? std::optional<QColor>(kGreen) : std::nullopt;
        Canvas canvas(kWidth, kHeight);
        RuleReading reading(kWidth, kHeight);
        canvas.SetPenWidth(penWidth);
        canvas.SetPenColor(kRed);
        canvas.SetBrushColor(kGreen);
        if (!brush) canvas.SetBrushClear();
        switch (c.shape) {
          case Shape::kFill:
            canvas.FillRect(a.x(), a.y(), b.x(), b.y());
            if (brush) reading.FillRect(box, *brush);
            break;
          case Shape::kRectangle:
            canvas.Rectangle(a.x(), a.y(), b.x(), b.y());
            reading.Rectangle(box, penWidth, kRed, brush);
            break;
          case Shape::kEllipse:
            canvas.Ellipse(a.x(), a.y(), b.x(), b.y());
            reading.Ellipse(box, penWidth, kRed, brush);
            break;
        }
        ASSERT_EQ(FirstDifference(canvas.Picture(), reading.picture), "")
            << c.name << ", " << spread.name << ", pen " << penWidth
            << (brush ? "" : ", clear brush") << ": " << Describe(a, b);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The canvas keeps each text as the pixels the painter covers. Against the painter itself, as the
// canvas called it for every text before: the texts of a scene in their heights, at places inside
// and across every edge, on a clear and on a solid brush.

struct PlacedText {
  std::string text;
  int pixels, x, y;
  QColor color;
  std::optional<QColor> brush;
};

QImage PaintedByThePainter(QImage picture, const PlacedText& placed) {
  QFont font;
  font.setFamily("DejaVu Sans");
  font.setStyleStrategy(QFont::NoAntialias);
  font.setPixelSize(placed.pixels);
  const QString text = QString::fromStdString(placed.text);
  const QFontMetrics metrics(font, &picture);
  QPainter painter(&picture);
  if (placed.brush)
    painter.fillRect(QRect(placed.x, placed.y, metrics.horizontalAdvance(text), metrics.height()),
                     *placed.brush);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font);
  painter.setPen(placed.color);
  painter.drawText(placed.x, placed.y + metrics.ascent(), text);
  return picture;
}

std::vector<PlacedText> TextsOfAScene() {
  std::mt19937 places(5);
  const QColor colors[] = {QColor(192, 192, 192), kBlue, kRed, QColor(Qt::black)};
  std::vector<PlacedText> texts;
  const auto add = [&](const std::string& text, int pixels) {
    const int x = static_cast<int>(places() % 160) - 40, y = static_cast<int>(places() % 100) - 30;
    const std::optional<QColor> brush =
        places() % 4 == 0 ? std::optional<QColor>(kYellow) : std::nullopt;
    texts.push_back({text, pixels, x, y, colors[places() % 4], brush});
  };
  for (int node = 0; node < 1022; node += 7) add(std::to_string(node), 8);
  for (int unit = 0; unit <= 100; unit += 5) add(std::to_string(unit), 13);
  for (const char* label : {"START", "CÍL"}) add(label, 16);
  for (const char* axis : {"x", "y"}) add(axis, 12);
  add("Cesta nenalezena.", 35);
  return texts;
}

/// Draws every text of a scene on the canvas, twice, and expects the pixels the painter draws.
void ExpectTextsAsThePainterDrawsThem(Canvas& canvas) {
  for (const PlacedText& placed : TextsOfAScene()) {
    SCOPED_TRACE(testing::Message() << '"' << placed.text << "\" " << placed.pixels << " px at ("
                                    << placed.x << ", " << placed.y << ")");
    canvas.SetBrushColor(kGreen);
    canvas.FillRect(0, 0, 120, 60);
    const QImage expected = PaintedByThePainter(canvas.Picture(), placed);
    canvas.SetFontHeight(placed.pixels);
    canvas.SetFontColor(placed.color);
    if (placed.brush)
      canvas.SetBrushColor(*placed.brush);
    else
      canvas.SetBrushClear();
    canvas.TextOut(placed.x, placed.y, placed.text);
    ASSERT_EQ(canvas.Picture(), expected);
    canvas.TextOut(placed.x, placed.y, placed.text);  // kept: drawn again, the same
    ASSERT_EQ(canvas.Picture(), expected);
  }
}

// Texts are kept one by one as they are drawn, or taken all at once before, font height by
// font height, as the labels of a graph's nodes are.
TEST(Canvas, KeptTextsCoverThePixelsThePainterCovers) {
  for (const bool takenAtOnce : {false, true}) {
    SCOPED_TRACE(takenAtOnce ? "taken all at once" : "kept as drawn");
    Canvas canvas(120, 60);
    if (takenAtOnce) {
      std::map<int, std::vector<std::string>> byHeight;
      for (const PlacedText& placed : TextsOfAScene())
        byHeight[placed.pixels].push_back(placed.text);
      for (const auto& [pixels, texts] : byHeight) {
        canvas.SetFontHeight(pixels);
        canvas.PrepareTexts(texts);
      }
    }
    ExpectTextsAsThePainterDrawsThem(canvas);
  }
}

// The labels of a graph's nodes, numbers joined from their digits where the font allows it.
TEST(Canvas, NumbersPreparedCoverThePixelsThePainterCovers) {
  Canvas canvas(60, 30);
  canvas.SetFontSize(6);
  canvas.PrepareNumbers(1022);
  canvas.SetBrushClear();
  for (int number = 0; number < 1022; ++number) {
    const PlacedText placed{std::to_string(number), canvas.FontPixels(),   3 + number % 7,
                            2 + number % 5,         QColor(192, 192, 192), std::nullopt};
    SCOPED_TRACE(placed.text);
    canvas.SetBrushColor(kGreen);
    canvas.FillRect(0, 0, 60, 30);
    canvas.SetBrushClear();
    const QImage expected = PaintedByThePainter(canvas.Picture(), placed);
    canvas.SetFontColor(placed.color);
    canvas.TextOut(placed.x, placed.y, placed.text);
    ASSERT_EQ(canvas.Picture(), expected);
  }
}

TEST(Canvas, TextInATranslucentColourIsBlendedByThePainter) {
  Canvas canvas(120, 40);
  const PlacedText placed{"CÍL 17", 16, 10, 5, QColor(255, 0, 0, 128), std::nullopt};
  const QImage expected = PaintedByThePainter(canvas.Picture(), placed);
  canvas.SetBrushClear();
  canvas.SetFontHeight(16);
  canvas.SetFontColor(placed.color);
  canvas.TextOut(10, 5, "CÍL 17");
  EXPECT_EQ(canvas.Picture(), expected);
}

// A study draws what no run changes once and repaints each run's picture from it.
TEST(Canvas, RepaintFromTakesPictureAndSettingsIntoItsOwnPixels) {
  Canvas drawn(40, 20), copy(40, 20);
  drawn.SetBrushColor(kGreen);
  drawn.FillRect(0, 0, 40, 20);
  drawn.SetPenColor(kRed);
  drawn.SetPenWidth(2);
  drawn.MoveTo(5, 5);
  drawn.SetBrushClear();
  drawn.SetFontHeight(12);
  drawn.SetFontColor(kBlue);
  copy.LineTo(39, 19);
  const uchar* pixels = copy.Picture().constBits();
  copy.RepaintFrom(drawn);
  EXPECT_EQ(copy.Picture(), drawn.Picture());
  EXPECT_EQ(copy.Picture().constBits(), pixels) << "no new pixels";
  EXPECT_EQ(copy.PenColor(), kRed);
  EXPECT_EQ(copy.PenWidth(), 2);
  EXPECT_TRUE(copy.BrushIsClear());
  EXPECT_EQ(copy.FontPixels(), 12);
  EXPECT_EQ(copy.FontColor(), kBlue);
  drawn.LineTo(30, 5);
  copy.LineTo(30, 5);
  EXPECT_EQ(copy.Picture(), drawn.Picture()) << "the pen position came along";
}

}  // namespace

}  // namespace antpath
