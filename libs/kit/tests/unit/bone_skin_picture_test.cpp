// A remote bone-skin picture read for its colours: the face is the colour most pixels have,
// the rim the corner's, and the pips take the ink that reads on the face.

#include "kit/bones/bone_skin_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kit::bones {
namespace {

// A w x h picture in `fill` with a one-pixel border in `border` (opaque ARGB).
Texture Framed(int w, int h, std::uint32_t fill, std::uint32_t border) {
  Texture t{w, h, {}};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      t.pixels.push_back(0xff000000u | (edge ? border : fill));
    }
  }
  return t;
}

TEST(BoneSkinPicture, TheFaceIsTheCommonestColourAndThePipsReadOnIt) {
  struct Case {
    const char* what;
    Texture picture;
    std::uint32_t face, rim, ink;
  };
  const Case cases[] = {
      {"a dark face gets light pips", Framed(10, 8, 0x203a80, 0xe0e0f0), 0x203a80, 0xe0e0f0,
       0xf7f4ee},
      {"a light face gets dark pips", Framed(10, 8, 0xf0e6c8, 0x705030), 0xf0e6c8, 0x705030,
       0x1d1b22},
      // Half transparent pixels count by their own colour, not the premultiplied one.
      {"premultiplied pixels", Texture{2, 1, {0x80400000u, 0x80400000u}}, 0x7f0000, 0x7f0000,
       0xf7f4ee},
  };
  for (const Case& c : cases) {
    const auto colours = ColoursOfPicture(c.picture);
    ASSERT_TRUE(colours) << c.what;
    EXPECT_EQ(colours->face, c.face) << c.what;
    EXPECT_EQ(colours->rim, c.rim) << c.what;
    auto skin = BoneSkinFromPicture(c.picture);
    ASSERT_NE(skin, nullptr) << c.what;
    ASSERT_NE(skin->GetFrontVertical(), nullptr) << c.what;
    EXPECT_EQ(skin->GetFrontVertical()->fill, c.face) << c.what;
    EXPECT_EQ(skin->GetFrontHorizontal()->edge, c.rim) << c.what;
    ASSERT_NE(skin->GetDotForValue(3), nullptr) << c.what;
    EXPECT_EQ(skin->GetDotForValue(3)->fill, c.ink) << c.what;
    EXPECT_EQ(skin->GetFrontVertical()->ink, c.ink) << c.what;
    ASSERT_NE(skin->GetBack(), nullptr) << c.what;
  }
}

TEST(BoneSkinPicture, AnEmptyPictureIsNoSkin) {
  EXPECT_FALSE(ColoursOfPicture(Texture{}));
  EXPECT_EQ(BoneSkinFromPicture(Texture{0, 0, {}}), nullptr);
  EXPECT_EQ(BoneSkinFromPicture(Texture{3, 3, {}}), nullptr);
}

}  // namespace
}  // namespace kit::bones
