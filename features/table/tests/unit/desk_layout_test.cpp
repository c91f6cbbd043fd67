// The picture of the chain: worked sequences with their exact cells, the area and scale
// arithmetic, centring of odd boxes, and invariants over many random legal chains (no two
// bones overlap, every bone touches the one it was laid against, the box fits the area, and
// the same moves give the same picture).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "table/desk_layout/desk_view_generator.h"
#include "table/model/bones.h"
#include "table/model/game_extensions.h"

namespace game {
namespace {

// Bone ids of the pairs used below (lexicographic order of the double-six set).
constexpr int k66 = 27, k56 = 26, k55 = 25, k46 = 24, k36 = 21, k26 = 17, k16 = 12, k25 = 16,
              k23 = 14;

class DeskLayout : public ::testing::Test {
 protected:
  DeskLayout()
      : settings_(std::make_shared<core::DeskSettings>()),
        generator_([this] { return std::make_shared<DeskViewModel>(settings_); }, settings_),
        model_(std::make_shared<DeskViewModel>(settings_)) {}

  void Play(int id, int parent) { model_ = generator_.Generate(model_, id, parent); }
  BoneViewModel At(int id) const { return model_->GetBone(id); }
  void ExpectBone(int id, GridVector center, int angle) const {
    const BoneViewModel bone = At(id);
    ASSERT_FALSE(bone.IsDummy()) << "bone " << id << " is not laid";
    EXPECT_EQ(bone.center, center) << bone.ToString();
    EXPECT_EQ(bone.Angle(), angle) << bone.ToString();
  }

  std::shared_ptr<core::DeskSettings> settings_;
  DeskViewGenerator generator_;
  std::shared_ptr<DeskViewModel> model_;
};

TEST_F(DeskLayout, FirstBoneStandsWhenDoubleAndLiesOtherwise) {
  Play(k66, BoneOnDesk::EmptyParentID);
  ExpectBone(k66, {0, 0}, 0);
  EXPECT_EQ(At(k66).parent_id, BoneViewModel::kNoBone);
  model_->Reset();
  Play(k25, BoneOnDesk::EmptyParentID);
  ExpectBone(k25, {0, 0}, 90);
}

TEST_F(DeskLayout, StraightRunAcrossADoubleAndBothWaysFromIt) {
  Play(k66, BoneOnDesk::EmptyParentID);
  Play(k56, k66);
  ExpectBone(k66, {-2, 0}, 0);
  ExpectBone(k56, {1, 0}, 270);
  EXPECT_EQ(model_->BonesBoundingBox(), (GridRect{-3, -2, 6, 4}));
  Play(k55, k56);
  ExpectBone(k66, {-3, 0}, 0);
  ExpectBone(k56, {0, 0}, 270);
  ExpectBone(k55, {3, 0}, 0);
  Play(k16, k66);
  ExpectBone(k66, {-1, 0}, 0);
  ExpectBone(k56, {2, 0}, 270);
  ExpectBone(k55, {5, 0}, 0);
  ExpectBone(k16, {-4, 0}, 90);
  EXPECT_EQ(model_->BonesBoundingBox(), (GridRect{-6, -2, 12, 4}));
}

TEST_F(DeskLayout, MoreBonesAgainstOneDoubleTurnLeftThenRight) {
  Play(k66, BoneOnDesk::EmptyParentID);
  Play(k56, k66);
  Play(k46, k66);
  ExpectBone(k66, {0, 0}, 0);
  ExpectBone(k56, {3, 0}, 270);
  ExpectBone(k46, {-3, 0}, 90);
  Play(k36, k66);  // straight on is blocked; the left turn of a leftward run points down
  EXPECT_EQ(At(k36).center - At(k66).center, (GridVector{0, -4}));
  EXPECT_EQ(At(k36).Angle(), 180);
  Play(k26, k66);  // left and down are blocked: the right turn points up
  ExpectBone(k66, {0, 0}, 0);
  ExpectBone(k56, {3, 0}, 270);
  ExpectBone(k46, {-3, 0}, 90);
  ExpectBone(k36, {0, -4}, 180);
  ExpectBone(k26, {0, 4}, 0);
}

TEST_F(DeskLayout, SecondBoneGoesToTheEndItMatches) {
  struct Case {
    int second;
    GridVector offset;  // from the first bone
    bool flipped;
  };
  for (const Case c : {Case{k23, {-4, 0}, true}, Case{k56, {4, 0}, false}}) {
    model_->Reset();
    Play(k25, BoneOnDesk::EmptyParentID);
    Play(c.second, k25);
    EXPECT_EQ(At(c.second).center - At(k25).center, c.offset) << c.second;
    EXPECT_EQ(At(c.second).is_flipped, c.flipped) << c.second;
    EXPECT_EQ(GetValueOfSide(At(c.second), At(k25).center),
              GetValueOfSide(At(k25), At(c.second).center));
  }
}

TEST(DeskViewModelTest, AreaKeepsTheReferenceAspectAndScalesDown) {
  auto settings = std::make_shared<core::DeskSettings>();
  settings->reference_grid_size = settings->default_grid_size = {36, 20};
  DeskViewModel model(settings);
  EXPECT_EQ(model.Scale(), 1.0f);
  EXPECT_EQ(model.PlayableArea(), (GridRect{0, 0, 36, 20}));
  struct Case {
    int w, h;
    float scale;
    int area_w, area_h;
  };
  for (const Case c : {Case{42, 26, 0.7692308f, 46, 26}, Case{50, 30, 0.6666667f, 54, 30},
                       Case{54, 34, 0.5882353f, 61, 34}, Case{58, 38, 0.5263158f, 68, 38},
                       Case{62, 42, 0.4761905f, 75, 42}}) {
    model.SetPlayableArea(c.w, c.h);
    EXPECT_FLOAT_EQ(model.Scale(), c.scale) << c.w << "x" << c.h;
    EXPECT_EQ(model.PlayableArea(), (GridRect{0, 0, c.area_w, c.area_h})) << c.w << "x" << c.h;
  }
}

TEST(DeskViewModelTest, CentringAnOddBoxRoundsTowardsNegativeInfinity) {
  auto settings = std::make_shared<core::DeskSettings>();
  struct Case {
    int lying_x, standing_x;  // a box of width 7
    int shift;
  };
  for (const Case c : {Case{-1, 3, 0}, Case{-2, 2, 1}}) {
    DeskViewModel model(settings);
    model.AddBone({k25, BoneViewModel::kNoBone, false, false, {c.lying_x, 0}}, 255);
    model.AddBone({k55, k25, true, false, {c.standing_x, 0}}, k25);
    ASSERT_EQ(model.BonesBoundingBox().width, 7);
    model.AlignToCenter();
    EXPECT_EQ(model.Bones()[0].center.x, c.lying_x + c.shift);
  }
}

TEST(DeskViewModelTest, ProbeCellInFrontIsOneBeyondTowardsPlusAndFlushTowardsMinus) {
  auto settings = std::make_shared<core::DeskSettings>();
  DeskViewModel model(settings);
  const BoneViewModel bone{k23, 255, false, false, {0, 0}};
  model.AddBone(bone, 255);
  // Blockers just in front of the lying bone: the cell at x 2..3 is not probed to the right,
  // the cell at x -3..-2 is probed to the left.
  const BoneViewModel right_parent{k25, 255, false, false, {-4, 0}};
  const BoneViewModel left_parent{k25, 255, false, false, {4, 0}};
  EXPECT_TRUE(model.HasFreeSpaceInFront(right_parent, bone));
  model.AddBone({k55, 255, true, false, {3, 2}}, 255);  // covers x 2..4, y 0..4
  EXPECT_FALSE(model.HasFreeSpaceInFront(right_parent, bone));
  EXPECT_TRUE(model.HasFreeSpaceInFront(left_parent, bone));
}

// Random legal chains: each new bone matches an open end of the chain. (The one-time growth of
// a move may take the scale below the minimum; only the rebuild refuses such areas.)
struct Chain {
  struct Move {
    int id, parent;
  };
  std::vector<Move> moves;
};

Chain RandomChain(unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<int> stock(28);
  for (int i = 0; i < 28; ++i) stock[i] = i;
  std::shuffle(stock.begin(), stock.end(), rng);
  struct End {
    int bone, value;
  };
  Chain chain;
  std::vector<End> ends;
  const int first = stock.back();
  stock.pop_back();
  chain.moves.push_back({first, BoneOnDesk::EmptyParentID});
  const BoneValues fv = GetValuesOfId(first);
  ends = {{first, fv.value1}, {first, fv.value2}};
  while (true) {
    bool placed = false;
    std::shuffle(ends.begin(), ends.end(), rng);
    for (std::size_t e = 0; e < ends.size() && !placed; ++e) {
      for (std::size_t s = 0; s < stock.size(); ++s) {
        const BoneValues v = GetValuesOfId(stock[s]);
        if (v.value1 != ends[e].value && v.value2 != ends[e].value) continue;
        const int id = stock[s];
        chain.moves.push_back({id, ends[e].bone});
        const int other = v.value1 == ends[e].value ? v.value2 : v.value1;
        ends[e] = {id, other};
        stock.erase(stock.begin() + static_cast<long>(s));
        placed = true;
        break;
      }
    }
    if (!placed) return chain;
  }
}

TEST(DeskLayoutInvariants, RandomChainsNeverOverlapAndStayConnected) {
  auto settings = std::make_shared<core::DeskSettings>();
  int left_out = 0;
  for (unsigned seed = 0; seed < 2000; ++seed) {
    const Chain chain = RandomChain(seed);
    auto run = [&] {
      DeskViewGenerator generator([&] { return std::make_shared<DeskViewModel>(settings); },
                                  settings);
      auto model = std::make_shared<DeskViewModel>(settings);
      for (const auto& move : chain.moves) model = generator.Generate(model, move.id, move.parent);
      return model;
    };
    const auto model = run();
    const auto& bones = model->Bones();
    left_out += static_cast<int>(chain.moves.size() - bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
      for (std::size_t j = i + 1; j < bones.size(); ++j) {
        ASSERT_FALSE(bones[i].Rect().Overlaps(bones[j].Rect()))
            << "seed " << seed << ": " << bones[i].ToString() << " / " << bones[j].ToString();
      }
      if (i > 0) {
        const BoneViewModel parent = model->GetParent(bones[i]);
        ASSERT_FALSE(parent.IsDummy()) << "seed " << seed << ": " << bones[i].ToString();
        const auto touching = model->GetAdjacentOnGrid(bones[i]);
        ASSERT_TRUE(std::any_of(touching.begin(), touching.end(),
                                [&](const BoneViewModel& b) { return b.id == parent.id; }))
            << "seed " << seed << ": " << bones[i].ToString();
      }
    }
    const GridRect& box = model->BonesBoundingBox();
    ASSERT_LE(box.width, model->PlayableArea().width) << "seed " << seed;
    ASSERT_LE(box.height, model->PlayableArea().height) << "seed " << seed;
    if (seed % 100 == 0) {
      const auto again = run();
      ASSERT_EQ(again->Bones().size(), bones.size());
      for (std::size_t i = 0; i < bones.size(); ++i) {
        ASSERT_EQ(again->Bones()[i].center, bones[i].center) << "seed " << seed;
        ASSERT_EQ(again->Bones()[i].Angle(), bones[i].Angle()) << "seed " << seed;
      }
    }
  }
  // Left-out bones are the last resort, not the rule.
  EXPECT_LT(left_out, 2000);
}

TEST_F(DeskLayout, ABoneAgainstAParentLeftOutOfThePictureStaysOutToo) {
  Play(k66, BoneOnDesk::EmptyParentID);
  const auto before = model_;
  Play(k56, k55);  // 5|5 is not in the picture
  EXPECT_EQ(model_, before);
  EXPECT_FALSE(model_->HasBone(k56));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A fifth bone against a double can never be laid: with a minimum scale that the growing area
// never reaches (zero, negative, not a number) the rebuild still gives up, and the picture
// keeps the four it had.
TEST_F(DeskLayout, ARebuildThatCanNeverFitGivesUpWhateverTheMinimumScale) {
  for (const float minimum : {0.0f, -1.0f, std::nanf("")}) {
    SCOPED_TRACE(minimum);
    settings_->min_allowed_scale = minimum;
    model_->Reset();
    Play(k66, BoneOnDesk::EmptyParentID);
    for (int bone : {k56, k46, k36, k26}) Play(bone, k66);
    Play(k16, k66);
    EXPECT_TRUE(At(k16).IsDummy());
    EXPECT_EQ(model_->Bones().size(), 5u);
    EXPECT_TRUE(std::isfinite(model_->Scale()));
    EXPECT_GT(model_->Scale(), 0.0f);
  }
}

}  // namespace
}  // namespace game
