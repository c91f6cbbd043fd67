// Bone skins: the pip table, the lookups of both skin kinds by canonical name (prefixes,
// suffixes, a later sprite replacing an earlier one, an empty atlas retried), and the tile
// setter that shows a half's pips and the skin's sprites.

#include "kit/bones/bone_view_resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/bones/bone_setter.h"
#include "kit/bones/default_bone_skins.h"
#include "kit/bones/pip_layout.h"

namespace kit::bones {
namespace {

BoneSpritePtr Sprite(std::string name) {
  return std::make_shared<const BoneSprite>(BoneSprite{std::move(name)});
}

// An atlas that counts how often it is enumerated, so a test sees whether a lookup filled the
// dictionary.
class CountingAtlas final : public IBoneAtlas {
 public:
  explicit CountingAtlas(std::vector<std::string> names) {
    for (auto& name : names) sprites_.push_back(Sprite(std::move(name)));
  }
  std::vector<BoneSpritePtr> Sprites() const override {
    ++reads;
    return sprites_;
  }
  mutable int reads = 0;

 private:
  std::vector<BoneSpritePtr> sprites_;
};

std::string NameOf(const BoneSpritePtr& sprite) {
  return sprite == nullptr ? "none" : sprite->name;
}

TEST(PipLayoutTest, EachValueLightsThePlacesOfTheTable) {
  struct Row {
    int value;
    std::vector<int> places;
  };
  const Row rows[] = {{0, {}},
                      {1, {0}},
                      {2, {5, 6}},
                      {3, {0, 5, 6}},
                      {4, {3, 4, 5, 6}},
                      {5, {0, 3, 4, 5, 6}},
                      {6, {1, 2, 3, 4, 5, 6}},
                      {7, {}},
                      {-1, {}}};
  for (const Row& row : rows) {
    std::vector<int> lit;
    for (int place = 0; place < kPipPlaces; ++place) {
      if (PipLit(row.value, place)) lit.push_back(place);
    }
    EXPECT_EQ(lit, row.places) << row.value;
  }
  // A lying half is the standing one turned a quarter: a two still runs corner to corner, a
  // six becomes two rows of three along the bone.
  EXPECT_FLOAT_EQ(LyingPlace(1).x, 0.0f);
  EXPECT_FLOAT_EQ(LyingPlace(1).y, -kPipSpread);
  EXPECT_FLOAT_EQ(LyingPlace(5).x, kPipSpread);
  EXPECT_FLOAT_EQ(LyingPlace(5).y, kPipSpread);
}

TEST(BoneViewResourcesTest, SpritesServeTheFirstCanonicalNameTheyContain) {
  struct Row {
    bool multiple;
    std::vector<std::string> atlas;
    // front vertical, front horizontal, back, pips of 0, 1, 6, 7
    std::vector<std::string> expected;
  };
  const Row rows[] = {
      {false,
       {"Wood_Base_Vert", "Wood_Base_Hor", "Back_v2", "Wood_Point"},
       {"Wood_Base_Vert", "Wood_Base_Hor", "Back_v2", "none", "Wood_Point", "Wood_Point",
        "Wood_Point"}},
      // A later sprite of the same canonical name replaces the earlier one.
      {false,
       {"Base_Vert", "Old_Back", "New_Back", "Point"},
       {"Base_Vert", "none", "New_Back", "none", "Point", "Point", "Point"}},
      {true,
       {"Base_Vert", "Base_Hor", "Back", "Point1", "Point2", "Point3", "Point4", "Point5",
        "Point6"},
       {"Base_Vert", "Base_Hor", "Back", "none", "Point1", "Point6", "none"}},
      // "Point12" contains "Point1" and serves the one; a plain "Point" serves no value.
      {true, {"Point12", "Point"}, {"none", "none", "none", "none", "Point12", "none", "none"}},
  };
  for (const Row& row : rows) {
    auto atlas = std::make_shared<CountingAtlas>(row.atlas);
    std::shared_ptr<SingleDotBoneResources> skin =
        row.multiple ? std::make_shared<MultipleDotBoneResources>(atlas)
                     : std::make_shared<SingleDotBoneResources>(atlas);
    const std::vector<std::string> got = {
        NameOf(skin->GetFrontVertical()), NameOf(skin->GetFrontHorizontal()),
        NameOf(skin->GetBack()),          NameOf(skin->GetDotForValue(0)),
        NameOf(skin->GetDotForValue(1)),  NameOf(skin->GetDotForValue(6)),
        NameOf(skin->GetDotForValue(7))};
    EXPECT_EQ(got, row.expected) << row.atlas.front();
    EXPECT_EQ(atlas->reads, 1) << "the dictionary is filled once";
  }
}

TEST(BoneViewResourcesTest, ZeroNeverFillsAndAnEmptyAtlasIsTriedAgain) {
  auto atlas = std::make_shared<CountingAtlas>(std::vector<std::string>{"Base_Vert", "Point"});
  SingleDotBoneResources single(atlas);
  MultipleDotBoneResources multiple(atlas);
  EXPECT_EQ(single.GetDotForValue(0), nullptr);
  EXPECT_EQ(multiple.GetDotForValue(0), nullptr);
  EXPECT_EQ(atlas->reads, 0);

  SingleDotBoneResources without;
  EXPECT_EQ(without.GetBack(), nullptr);
  EXPECT_EQ(without.GetDotForValue(3), nullptr);
  auto empty = std::make_shared<CountingAtlas>(std::vector<std::string>{});
  without.SetAtlas(empty);
  EXPECT_EQ(without.GetFrontVertical(), nullptr);
  EXPECT_EQ(without.GetFrontHorizontal(), nullptr);
  EXPECT_EQ(empty->reads, 2) << "each lookup tries the empty atlas again";
  without.SetAtlas(atlas);
  EXPECT_EQ(NameOf(without.GetFrontVertical()), "Base_Vert");
}

TEST(BoneViewResourcesTest, OurSkinsHaveEverySlot) {
  for (auto theme : {core::theming::Theme::White, core::theming::Theme::Black}) {
    auto single = DefaultBoneSkin(theme);
    auto coloured = ColouredPipsBoneSkin(theme);
    const std::vector<IBoneViewResources*> skins = {single.get(), coloured.get()};
    for (IBoneViewResources* skin : skins) {
      EXPECT_NE(skin->GetFrontVertical(), nullptr);
      EXPECT_NE(skin->GetFrontHorizontal(), nullptr);
      EXPECT_NE(skin->GetBack(), nullptr);
      for (int value = 1; value <= 6; ++value) EXPECT_NE(skin->GetDotForValue(value), nullptr);
    }
    EXPECT_EQ(single->GetDotForValue(1), single->GetDotForValue(6));
    EXPECT_NE(coloured->GetDotForValue(1), coloured->GetDotForValue(6));
  }
}

struct FakeImage final : IBoneImage {
  void SetSprite(BoneSpritePtr value) override { sprite = std::move(value); }
  void SetShown(bool value) override { shown = value; }
  BoneSpritePtr sprite;
  bool shown = true;
};

class BoneSetterTest : public ::testing::Test {
 protected:
  static PipImages Pointers(std::array<FakeImage, 7>& images) {
    PipImages out{};
    for (std::size_t i = 0; i < images.size(); ++i) out[i] = &images[i];
    return out;
  }
  std::string Shown(const std::array<FakeImage, 7>& images) const {
    std::string out;
    for (std::size_t i = 0; i < images.size(); ++i) {
      if (images[i].shown) out += std::to_string(i);
    }
    return out;
  }
  FakeImage face_;
  std::array<FakeImage, 7> upper_{};
  std::array<FakeImage, 7> lower_{};
  BoneSetter setter_{face_, BoneDotsSetter(Pointers(upper_), Pointers(lower_))};
};

TEST_F(BoneSetterTest, SetupShowsTheSkinsSpritesAndEachHalfsPips) {
  auto skin = ColouredPipsBoneSkin(core::theming::Theme::White);
  setter_.SetupBone(skin, 2, 6);
  EXPECT_EQ(face_.sprite, skin->GetFrontVertical());
  EXPECT_EQ(Shown(upper_), "56");
  EXPECT_EQ(Shown(lower_), "123456");
  for (const auto& pip : upper_) EXPECT_EQ(pip.sprite, skin->GetDotForValue(2));
  for (const auto& pip : lower_) EXPECT_EQ(pip.sprite, skin->GetDotForValue(6));

  // New values only: the pips move, the sprites stay.
  setter_.UpdateValues(5, 0);
  EXPECT_EQ(Shown(upper_), "03456");
  EXPECT_EQ(Shown(lower_), "");
  EXPECT_EQ(upper_[0].sprite, skin->GetDotForValue(2));

  // A value the table does not know hides all seven.
  setter_.UpdateValues(7, 1);
  EXPECT_EQ(Shown(upper_), "");
  EXPECT_EQ(Shown(lower_), "0");
  // Zero's pip sprite is none.
  setter_.UpdateBoneView(0, 3);
  EXPECT_EQ(upper_[0].sprite, nullptr);
  EXPECT_EQ(Shown(lower_), "056");
}

}  // namespace
}  // namespace kit::bones
