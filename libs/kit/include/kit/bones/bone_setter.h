#pragma once
// One tile with its two halves, as the collection screens show it: the face from a skin and
// seven pip images per half, shown by the pip table. Passive images; frame loop only.

#include <array>
#include <memory>

#include "kit/bones/bone_view_resources.h"

namespace kit::bones {

// One image of a tile view: the face or one pip place.
class IBoneImage {
 public:
  virtual ~IBoneImage() = default;
  // None shows no sprite.
  virtual void SetSprite(BoneSpritePtr sprite) = 0;
  virtual void SetShown(bool shown) = 0;
};

using PipImages = std::array<IBoneImage*, 7>;

// The pips of both halves. The images belong to the view.
class BoneDotsSetter {
 public:
  BoneDotsSetter(PipImages upper, PipImages lower) : upper_dots_(upper), lower_dots_(lower) {}
  void SetValues(int value1, int value2);
  // Hides every image, then shows the places the value lights (none outside 1..6).
  static void SetValues(const PipImages& dots, int value);
  const PipImages& UpperDots() const { return upper_dots_; }
  const PipImages& LowerDots() const { return lower_dots_; }

 private:
  PipImages upper_dots_;
  PipImages lower_dots_;
};

class BoneSetter {
 public:
  BoneSetter(IBoneImage& bone_face, BoneDotsSetter dots) : bone_face_(bone_face), dots_(dots) {}
  // Stores the skin, then shows the values with its sprites.
  void SetupBone(std::shared_ptr<IBoneViewResources> resources, int value_upper, int value_lower);
  // The face gets the standing face; each half's pips get the pip sprite of its value; then
  // the pips are shown. Without a skin only the pips are shown.
  void UpdateBoneView(int value_upper, int value_lower);
  // Only shows the pips; the sprites stay.
  void UpdateValues(int value_upper, int value_lower) { dots_.SetValues(value_upper, value_lower); }
  // Only stores the skin.
  void SetBoneResources(std::shared_ptr<IBoneViewResources> resources) {
    resources_ = std::move(resources);
  }
  const std::shared_ptr<IBoneViewResources>& BoneResources() const { return resources_; }

 private:
  IBoneImage& bone_face_;
  BoneDotsSetter dots_;
  std::shared_ptr<IBoneViewResources> resources_;
};

}  // namespace kit::bones
