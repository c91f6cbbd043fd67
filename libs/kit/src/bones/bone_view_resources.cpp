/*
 * Hands out bone sprites by name from an atlas. The index in sprites_ is built on the first
 * request, and SetAtlas clears it so that the next request reads the new atlas. One class uses the
 * same dot for every nonzero value, the other looks up a separate dot for each value.
 */
#include "kit/bones/bone_view_resources.h"

namespace kit::bones {

BoneSpritePtr SingleDotBoneResources::GetDotForValue(int value) {
  if (value == 0) return nullptr;
  return SafeExtract(SpriteName_Dot);
}

std::vector<std::string> SingleDotBoneResources::GetSpriteNames() const {
  return {std::string(SpriteName_FrontVertical), std::string(SpriteName_FrontHorizontal),
          std::string(SpriteName_Dot), std::string(SpriteName_Back)};
}

void SingleDotBoneResources::SetAtlas(std::shared_ptr<const IBoneAtlas> atlas) {
  bone_atlas_ = std::move(atlas);
  sprites_.clear();
}

BoneSpritePtr SingleDotBoneResources::SafeExtract(std::string_view name) {
  // An index left empty by a missing or empty atlas is tried again on the next request.
  if (sprites_.empty()) InitSprites();
  const auto found = sprites_.find(name);
  return found == sprites_.end() ? nullptr : found->second;
}

void SingleDotBoneResources::InitSprites() {
  if (bone_atlas_ == nullptr) return;
  const auto sprites = bone_atlas_->Sprites();
  if (sprites.empty()) return;
  sprite_names_ = GetSpriteNames();
  for (const auto& sprite : sprites) {
    if (sprite == nullptr) continue;
    // A sprite is filed under the first listed name it contains, so "Coloured_Point3" can be found
    // as "Point3". Without a match it keeps its full name, and a later sprite with the same key
    // replaces the earlier one.
    std::string key = sprite->name;
    for (const auto& canonical : sprite_names_) {
      if (sprite->name.find(canonical) != std::string::npos) {
        key = canonical;
        break;
      }
    }
    sprites_[key] = sprite;
  }
}

BoneSpritePtr MultipleDotBoneResources::GetDotForValue(int value) {
  if (value == 0) return nullptr;
  return SafeExtract(std::string(SpriteName_Dot) + std::to_string(value));
}

std::vector<std::string> MultipleDotBoneResources::GetSpriteNames() const {
  return {std::string(SpriteName_FrontVertical),
          std::string(SpriteName_FrontHorizontal),
          std::string(SpriteName_Back),
          "Point1",
          "Point2",
          "Point3",
          "Point4",
          "Point5",
          "Point6"};
}

}  // namespace kit::bones
