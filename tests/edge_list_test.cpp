#include "search/edge_list.h"

#include <gtest/gtest.h>

#include <memory>

#include "random_scenes.h"
#include "search/yard.h"

namespace antpath {

namespace {

// A study's graph is built without distance matrices and its edges measured from their nodes;
// the ants must walk exactly the edges of the graph built whole and raised to beta.
TEST(EdgeList, MeasuredEdgesAreThoseOfTheGraphBuiltWhole) {
  SceneMaker maker(515);
  const float betas[] = {0, 1, 2, 3.5f};
  for (int i = 0; i < 120; ++i) {
    const RandomScene scene = maker.Make(i % 3 == 0 ? 40 : 12);
    const Visibility visibility = i % 2 == 0 ? Visibility::kRectangle : Visibility::kExact;
    const float beta = betas[i % 4];
    SCOPED_TRACE(testing::Message() << "scene " << i << ", beta " << beta);
    const std::unique_ptr<tYard> whole = BuiltYard(scene, visibility);
    whole->ApplyBeta(beta);
    auto sparse = YardWith(scene.sizeX, scene.sizeY, scene.margin, scene.boxes);
    sparse->visibility = visibility;
    BuildGraphWithoutMatrices(*sparse, scene.startX, scene.startY, scene.goalX, scene.goalY);
    EXPECT_TRUE(sparse->pheromone.empty());
    EXPECT_TRUE(sparse->distance.empty());
    EXPECT_TRUE(sparse->desirability.empty());
    ASSERT_EQ(sparse->neighbours, whole->neighbours);
    for (uint32_t n = 0; n < whole->nodeCount; ++n)
      ASSERT_EQ(sparse->nodes[n]->degree, whole->nodes[n]->degree) << "node " << n;

    const auto expected = EdgeList::Of(*whole);
    EXPECT_EQ(expected->PheromoneOf(*whole),
              std::vector<float>(expected->SlotCount(), kBuiltPheromone));
    const auto measured = EdgeList::Measured(*sparse, beta);
    ASSERT_EQ(measured->SlotCount(), expected->SlotCount());
    EXPECT_EQ(measured->MaxDegree(), expected->MaxDegree());
    for (uint32_t n = 0; n <= whole->nodeCount; ++n)
      ASSERT_EQ(measured->First(n), expected->First(n)) << "node " << n;
    for (uint32_t slot = 0; slot < expected->SlotCount(); ++slot) {
      ASSERT_EQ(measured->To(slot), expected->To(slot)) << "slot " << slot;
      ASSERT_EQ(measured->Desirability(slot), expected->Desirability(slot)) << "slot " << slot;
      ASSERT_EQ(measured->StepLength(slot), expected->StepLength(slot)) << "slot " << slot;
    }
  }
}

}  // namespace

}  // namespace antpath
