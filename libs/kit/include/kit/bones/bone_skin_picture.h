#pragma once
// A bone skin from its remote picture. Our painter draws a tile from colour slots rather than
// sprite images, so a skin picture is read for its colours: the colour most of its pixels have
// is the face, the colour of its corner pixel the rim, and a darker face the back. Pips and the
// divider take whichever of a near-black and a near-white ink contrasts more with the face, so
// every skin stays readable. Any thread (plain data).

#include <cstdint>
#include <memory>
#include <optional>

#include "kit/bones/bone_view_resources.h"
#include "kit/web_images/texture.h"

namespace kit::bones {

// The colours read from a picture (0xRRGGBB).
struct SkinColours {
  std::uint32_t face = 0;
  std::uint32_t rim = 0;
};

// None for an empty picture.
std::optional<SkinColours> ColoursOfPicture(const Texture& picture);
// A one-pip skin of those colours; none for an empty picture.
std::shared_ptr<SingleDotBoneResources> BoneSkinFromPicture(const Texture& picture);

}  // namespace kit::bones
