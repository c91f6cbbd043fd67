// The bone picture's tables: the values each id shows agree with the model's value tables,
// the pip patterns, and the sweep plan (farthest first, a single bone or a sweep from the
// destination itself leaving at once).

#include "table/views/bone_faces.h"

#include <gtest/gtest.h>

#include "table/model/game_extensions.h"
#include "table/views/sweep_plan.h"

namespace game {
namespace {

TEST(BoneFaces, EveryIdShowsTheModelsValues) {
  for (int id = 0; id < kBoneCount; ++id) {
    const auto model = *TryGetValues(id);
    EXPECT_EQ(views::FaceOf(id), (views::FaceValues{model.value1, model.value2})) << id;
  }
  EXPECT_EQ(views::FaceOf(-1), (views::FaceValues{-1, -1}));
  EXPECT_EQ(views::FaceOf(28), (views::FaceValues{-1, -1}));
}

TEST(BoneFaces, PipPatterns) {
  struct Case {
    int value;
    std::vector<int> places;
  };
  const Case cases[] = {{0, {}},
                        {1, {0}},
                        {2, {5, 6}},
                        {3, {0, 5, 6}},
                        {4, {3, 4, 5, 6}},
                        {5, {0, 3, 4, 5, 6}},
                        {6, {1, 2, 3, 4, 5, 6}}};
  for (const auto& c : cases) {
    std::vector<int> lit;
    for (int place = 0; place < views::kPipPlaces; ++place) {
      if (views::PipLit(c.value, place)) lit.push_back(place);
    }
    EXPECT_EQ(lit, c.places) << c.value;
    EXPECT_EQ(views::PipCount(c.value), c.value);
  }
  EXPECT_FALSE(views::PipLit(-1, 0));
  EXPECT_FALSE(views::PipLit(7, 0));
}

TEST(SweepPlan, FarthestFirstAndAllArriveTogether) {
  // Distances 4, 16 and 1 (squared): bone 1 leaves first, then 0, then 2.
  const auto plan = views::PlanSweep({4.0f, 16.0f, 1.0f}, 0.6f);
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan[0].index, 1u);
  EXPECT_EQ(plan[1].index, 0u);
  EXPECT_EQ(plan[2].index, 2u);
  // step = ((-1 - -16) / 16 * 0.6) / 3
  const float step = (15.0f / 16.0f * 0.6f) / 3.0f;
  EXPECT_FLOAT_EQ(plan[0].delay, 0.0f);
  EXPECT_FLOAT_EQ(plan[1].delay, step);
  EXPECT_FLOAT_EQ(plan[2].delay, 2 * step);
  EXPECT_LT(plan[2].delay, 0.6f);
}

TEST(SweepPlan, SingleBoneAndZeroDistanceLeaveAtOnce) {
  const auto one = views::PlanSweep({9.0f}, 0.4f);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].delay, 0.0f);
  // Every bone on the destination: no division by zero, no NaN.
  for (const auto& start : views::PlanSweep({0.0f, 0.0f}, 0.4f)) EXPECT_EQ(start.delay, 0.0f);
  EXPECT_TRUE(views::PlanSweep({}, 0.4f).empty());
}

}  // namespace
}  // namespace game
