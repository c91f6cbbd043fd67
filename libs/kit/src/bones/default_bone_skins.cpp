/*
 * Builds the built-in bone skins for a theme. Faces makes the two fronts and the back from the
 * theme's colours, and the callers add the dots: a single dark one for the plain skin, or six
 * coloured ones for the other. The finished sprites go into an atlas wrapped by the matching
 * resources class.
 */
#include "kit/bones/default_bone_skins.h"

#include <vector>

namespace kit::bones {
namespace {

using core::theming::Theme;

struct FaceColours {
  std::uint32_t face, rim, divider, back, back_rim, inlay;
};

// Any theme other than Black gets the second, lighter set.
FaceColours ColoursOf(Theme theme) {
  // The dark table gets a slightly warmer, dimmer ivory so the tiles do not glare.
  return theme == Theme::Black
             ? FaceColours{0xf3ecdc, 0x7d7360, 0xa99d84, 0x2a5b8c, 0x173554, 0x5283b4}
             : FaceColours{0xfbf6ea, 0x9a8f7a, 0xb5a98f, 0x2f6fb0, 0x1d4a78, 0x62a0dc};
}

std::vector<BoneSpritePtr> Faces(Theme theme) {
  const FaceColours c = ColoursOf(theme);
  auto sprite = [](const char* name, std::uint32_t fill, std::uint32_t edge, std::uint32_t ink) {
    return std::make_shared<const BoneSprite>(BoneSprite{name, fill, edge, ink});
  };
  // The third colour of a sprite is the divider on the fronts but the inlay on the back.
  return {sprite("Ivory_Base_Vert", c.face, c.rim, c.divider),
          sprite("Ivory_Base_Hor", c.face, c.rim, c.divider),
          sprite("Ivory_Back", c.back, c.back_rim, c.inlay)};
}

}  // namespace

std::shared_ptr<const IBoneAtlas> DefaultBoneAtlas(Theme theme) {
  auto sprites = Faces(theme);
  // The dot is the same for both themes and matches the dark ink sprite in BoneSkinFromPicture.
  sprites.push_back(
      std::make_shared<const BoneSprite>(BoneSprite{"Ivory_Point", 0x1d1b22, 0x0b0a0e, 0x55505e}));
  return std::make_shared<BoneAtlas>(std::move(sprites));
}

std::shared_ptr<SingleDotBoneResources> DefaultBoneSkin(Theme theme) {
  return std::make_shared<SingleDotBoneResources>(DefaultBoneAtlas(theme));
}

std::shared_ptr<MultipleDotBoneResources> ColouredPipsBoneSkin(Theme theme) {
  auto sprites = Faces(theme);
  // Deep enough on ivory to keep 4.5:1 against the face.
  const std::uint32_t pips[6] = {0x1f5fa8, 0xb3261e, 0x1d7a3a, 0x6b2fa0, 0xa35200, 0x1d1b22};
  // Value 1 takes pips[0] and becomes "Coloured_Point1". Zero has no sprite because GetDotForValue
  // answers it with null.
  for (int value = 1; value <= 6; ++value) {
    const std::uint32_t fill = pips[value - 1];
    sprites.push_back(std::make_shared<const BoneSprite>(
        BoneSprite{"Coloured_Point" + std::to_string(value), fill, 0x0b0a0e, 0xffffff}));
  }
  return std::make_shared<MultipleDotBoneResources>(
      std::make_shared<BoneAtlas>(std::move(sprites)));
}

}  // namespace kit::bones
