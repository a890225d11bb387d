// Colonies side by side: the views of the colonies checked step together, each the run of its
// colony with the chosen seed, as a study makes it.

#include "lab/side_by_side.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <fstream>

#include "batch_files.h"
#include "lab/colony_view.h"
#include "lab/scene_check.h"
#include "lab/scene_widget.h"
#include "lab_two_block_study.h"
#include "study/run/study_run.h"
#include "study/run/watched_run.h"
#include "study/study.h"

namespace antpath {
namespace {

constexpr int kCycles = 30;

class SideBySideTest : public TwoBlockStudyTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PrepareStudy(kCycles));
    side.SetStudy(prepared, colonies, options.strategies, kCycles);
  }

  /// The best length of the study's run of `colony` (none: the system's own) after `cycles`.
  std::optional<float> BatchBest(const StudyColony* colony, size_t strategy, uint64_t seed,
                                 size_t cycles) const {
    RunPlan plan;
    plan.seed = seed;
    plan.colony = colony;
    plan.keepTrace = true;
    plan.record = false;
    RunBuffers buffers;
    const RunResult result = prepared->Run(strategy, plan, buffers);
    return result.bestAfterCycle.at(std::min(cycles, result.bestAfterCycle.size()) - 1);
  }

  void Check(int row, bool on) {
    side.findChild<QListWidget*>("compareColonies")
        ->item(row)
        ->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }

  const std::vector<StudyColony> colonies = {ParseColony("rule"), ParseColony("shortest"),
                                             ParseColony("back:deadend=back")};
  SideBySide side;
};

TEST_F(SideBySideTest, EachViewAfterNStepsHoldsItsColonysRunAfterNCycles) {
  struct Case {
    const char* name;
    std::vector<int> rows;  ///< 0 the system's own colony, then the study's
    int strategy;
    int seed;
  };
  const Case cases[] = {
      {"rule against shortest", {1, 2}, 0, 3},
      {"own, rule and stepping back", {0, 1, 3}, 1, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int row = 0; row < 4; ++row)
      Check(row, std::find(c.rows.begin(), c.rows.end(), row) != c.rows.end());
    side.findChild<QComboBox*>("compareStrategy")->setCurrentIndex(c.strategy);
    side.findChild<QSpinBox*>("compareSeed")->setValue(c.seed);
    side.findChild<QPushButton*>("compareOpen")->click();
    ASSERT_EQ(side.ViewCount(), c.rows.size());
    // A projector's 1024 pixels, less the set-up panels: the views scroll instead.
    EXPECT_LE(side.minimumSizeHint().width(), 600);
    auto* step = side.findChild<QPushButton*>("compareStep");
    for (size_t n = 1; n <= 12; ++n) {
      step->click();
      for (size_t v = 0; v < side.ViewCount(); ++v) {
        const int row = c.rows[v];
        const StudyColony* colony = row == 0 ? nullptr : &colonies[static_cast<size_t>(row - 1)];
        const WatchedRun& run = side.View(v).Run();
        ASSERT_TRUE(run.Cycle() == n || run.Over()) << "view " << v;
        const std::optional<float> best =
            run.Found() ? std::optional<float>(run.BestLength()) : std::nullopt;
        EXPECT_EQ(best, BatchBest(colony, static_cast<size_t>(c.strategy),
                                  static_cast<uint64_t>(c.seed), n))
            << "view " << v << " after " << n;
        EXPECT_EQ(run.Result().seed, static_cast<uint64_t>(c.seed));
      }
    }
  }
}

TEST_F(SideBySideTest, OneColonyCheckedOpensNoViews) {
  for (int row = 0; row < 4; ++row) Check(row, row == 2);
  EXPECT_FALSE(side.Open());
  EXPECT_EQ(side.ViewCount(), 0u);
  EXPECT_FALSE(side.findChild<QPushButton*>("compareStep")->isEnabled());
}

// The same pixel of every view shows the same pixel of its whole frame, zoomed by the wheel in
// one view and panned by a drag in another.
TEST_F(SideBySideTest, TheViewsZoomAndPanTogether) {
  side.resize(1200, 800);
  side.show();
  ASSERT_TRUE(side.Open());
  QApplication::processEvents();
  SceneWidget& first = *side.View(0).Scene();
  SceneWidget& second = *side.View(1).Scene();
  ASSERT_EQ(first.size(), second.size());
  const QPoint middle(first.width() / 2, first.height() / 2);
  QWheelEvent wheel(middle, first.mapToGlobal(middle), {}, {0, 3 * 120}, Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&first, &wheel);
  EXPECT_GT(second.Zoom().Factor(), 1.9);
  EXPECT_EQ(second.Zoom().Factor(), first.Zoom().Factor());
  EXPECT_EQ(second.Zoom().Offset(), first.Zoom().Offset());
  QTest::mousePress(&second, Qt::MiddleButton, {}, middle);
  QTest::mouseMove(&second, middle + QPoint(40, 25));
  QTest::mouseRelease(&second, Qt::MiddleButton, {}, middle + QPoint(40, 25));
  EXPECT_NE(first.Zoom().Offset(), QPointF());
  EXPECT_EQ(first.Zoom().Offset(), second.Zoom().Offset());
  for (const QPointF at : {QPointF(middle), QPointF(10, 20)})
    EXPECT_EQ(first.Zoom().ToWhole(at), second.Zoom().ToWhole(at));
  // The views closed for the new ones are resized as they go, telling of their zoom.
  EXPECT_TRUE(side.Open());
  QApplication::processEvents();
  EXPECT_EQ(side.ViewCount(), 2u);
}

}  // namespace
}  // namespace antpath
