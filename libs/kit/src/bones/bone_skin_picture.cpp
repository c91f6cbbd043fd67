/*
 * Derives a bone skin from a picture. ColoursOfPicture takes the most frequent colour as the face
 * and the first pixel as the rim, and BoneSkinFromPicture adds a readable ink and a darker back,
 * then packs the sprites into an atlas. A picture without size or pixels gives no colours and so a
 * null skin.
 */
#include "kit/bones/bone_skin_picture.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace kit::bones {
namespace {

// 0xRRGGBB of a premultiplied ARGB pixel (transparent pixels give black).
std::uint32_t Unpremultiplied(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  if (a == 0) return 0;
  if (a == 255) return argb & 0xffffffu;
  // Undoes the alpha multiplication: 64 at alpha 128 becomes 127. The cap matters when a channel
  // exceeds its alpha, as 120 at alpha 100 would give 306 and spill into the next channel.
  const auto channel = [&](int shift) {
    return std::min<std::uint32_t>(255, ((argb >> shift) & 0xffu) * 255 / a);
  };
  return channel(16) << 16 | channel(8) << 8 | channel(0);
}

// Relative luminance from 0 for black to 1 for white; the sRGB curve is undone before the channels
// are weighted.
double Luminance(std::uint32_t rgb) {
  const auto linear = [](std::uint32_t c) {
    const double s = static_cast<double>(c) / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(rgb >> 16 & 0xffu) + 0.7152 * linear(rgb >> 8 & 0xffu) +
         0.0722 * linear(rgb & 0xffu);
}

// Runs from 1 for equal colours to 21 for black on white (1.05 / 0.05), whichever comes first. The
// 0.05 also keeps the divisor above zero.
double Contrast(std::uint32_t a, std::uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Fractions are cut off, so 255 at 0.55 gives 140.25 and is kept as 140.
std::uint32_t Scaled(std::uint32_t rgb, double factor) {
  const auto channel = [&](int shift) {
    return static_cast<std::uint32_t>(std::clamp(((rgb >> shift) & 0xffu) * factor, 0.0, 255.0));
  };
  return channel(16) << 16 | channel(8) << 8 | channel(0);
}

}  // namespace

std::optional<SkinColours> ColoursOfPicture(const Texture& picture) {
  if (picture.width <= 0 || picture.height <= 0 || picture.pixels.empty()) return std::nullopt;
  std::unordered_map<std::uint32_t, std::size_t> counts;
  for (std::uint32_t pixel : picture.pixels) ++counts[Unpremultiplied(pixel)];
  // The most frequent colour; ties go to the smaller value, so the result does not depend on
  // the map's order.
  std::uint32_t face = 0;
  std::size_t most = 0;
  for (const auto& [colour, count] : counts) {
    if (count > most || (count == most && colour < face)) {
      face = colour;
      most = count;
    }
  }
  return SkinColours{face, Unpremultiplied(picture.pixels.front())};
}

std::shared_ptr<SingleDotBoneResources> BoneSkinFromPicture(const Texture& picture) {
  const std::optional<SkinColours> colours = ColoursOfPicture(picture);
  if (!colours) return nullptr;
  constexpr std::uint32_t kDark = 0x1d1b22, kLight = 0xf7f4ee;
  const std::uint32_t ink =
      Contrast(colours->face, kDark) >= Contrast(colours->face, kLight) ? kDark : kLight;
  const std::uint32_t back = Scaled(colours->face, 0.55);
  auto sprite = [](const char* name, std::uint32_t fill, std::uint32_t edge, std::uint32_t inner) {
    return std::make_shared<const BoneSprite>(BoneSprite{name, fill, edge, inner});
  };
  // InitSprites matches these names by substring, so the skin's prefix is free but the rest must
  // contain the names it looks for.
  std::vector<BoneSpritePtr> sprites = {
      sprite("Skin_Base_Vert", colours->face, colours->rim, ink),
      sprite("Skin_Base_Hor", colours->face, colours->rim, ink),
      sprite("Skin_Back", back, Scaled(back, 0.6), colours->rim),
      sprite("Skin_Point", ink, ink == kDark ? 0x0b0a0e : 0xd8d2c6,
             ink == kDark ? 0x55505e : 0xffffff),
  };
  return std::make_shared<SingleDotBoneResources>(std::make_shared<BoneAtlas>(std::move(sprites)));
}

}  // namespace kit::bones
