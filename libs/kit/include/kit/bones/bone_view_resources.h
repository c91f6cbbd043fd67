#pragma once
// A bone skin: the sprites a tile view draws (the face standing and lying, the back, the pip of
// a value), looked up by canonical name in the skin's atlas. Frame loop only.
//
// Two skin kinds: every pip shares the sprite "Point", or each value 1 to 6 has its own
// ("Point1" ... "Point6"). An atlas sprite serves the first canonical name (in the kind's
// order) that occurs anywhere in its own name, so "Wood_Base_Vert" serves "Base_Vert"; a later
// sprite replaces an earlier one of the same name. The dictionary is filled on the first lookup
// that finds a non-empty atlas; until then every lookup tries again. A missing sprite is not an
// error: the lookup gives none.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kit::bones {

// How our painter draws one sprite of a skin: plain colours (0xRRGGBB) by slot.
// A face: `fill` the face, `edge` its rim, `ink` the divider. A back: `fill`, `edge`, and `ink`
// the inlay. A pip: `fill` the pip, `edge` its rim, `ink` its highlight.
struct BoneSprite {
  std::string name;
  std::uint32_t fill = 0xffffff;
  std::uint32_t edge = 0x000000;
  std::uint32_t ink = 0x000000;
};
using BoneSpritePtr = std::shared_ptr<const BoneSprite>;

// A named collection of sprites, enumerated in its own order (a skin's atlas: built in, or
// loaded with a collection's bone set).
class IBoneAtlas {
 public:
  virtual ~IBoneAtlas() = default;
  virtual std::vector<BoneSpritePtr> Sprites() const = 0;
};

// An atlas over a fixed list.
class BoneAtlas final : public IBoneAtlas {
 public:
  explicit BoneAtlas(std::vector<BoneSpritePtr> sprites) : sprites_(std::move(sprites)) {}
  std::vector<BoneSpritePtr> Sprites() const override { return sprites_; }

 private:
  std::vector<BoneSpritePtr> sprites_;
};

class IBoneViewResources {
 public:
  virtual ~IBoneViewResources() = default;
  virtual BoneSpritePtr GetFrontVertical() = 0;
  virtual BoneSpritePtr GetFrontHorizontal() = 0;
  virtual BoneSpritePtr GetBack() = 0;
  // None for 0.
  virtual BoneSpritePtr GetDotForValue(int value) = 0;
};

// The base of every skin (the built-in ones and a locked-skin placeholder).
class BoneViewResources : public IBoneViewResources {};

class SingleDotBoneResources : public BoneViewResources {
 public:
  static constexpr std::string_view SpriteName_FrontVertical = "Base_Vert";
  static constexpr std::string_view SpriteName_FrontHorizontal = "Base_Hor";
  static constexpr std::string_view SpriteName_Back = "Back";
  static constexpr std::string_view SpriteName_Dot = "Point";

  explicit SingleDotBoneResources(std::shared_ptr<const IBoneAtlas> atlas = nullptr)
      : bone_atlas_(std::move(atlas)) {}

  BoneSpritePtr GetFrontVertical() override { return SafeExtract(SpriteName_FrontVertical); }
  BoneSpritePtr GetFrontHorizontal() override { return SafeExtract(SpriteName_FrontHorizontal); }
  BoneSpritePtr GetBack() override { return SafeExtract(SpriteName_Back); }
  // Every non-zero value gets the one pip sprite.
  BoneSpritePtr GetDotForValue(int value) override;
  // The canonical names, in the order they are matched.
  virtual std::vector<std::string> GetSpriteNames() const;

  // The designer's atlas; a new one is read on the next lookup.
  void SetAtlas(std::shared_ptr<const IBoneAtlas> atlas);

 protected:
  BoneSpritePtr SafeExtract(std::string_view name);

 private:
  void InitSprites();

  std::vector<std::string> sprite_names_;
  std::shared_ptr<const IBoneAtlas> bone_atlas_;
  std::map<std::string, BoneSpritePtr, std::less<>> sprites_;
};

class MultipleDotBoneResources : public SingleDotBoneResources {
 public:
  using SingleDotBoneResources::SingleDotBoneResources;
  // "Point" followed by the value; a value without a sprite gives none.
  BoneSpritePtr GetDotForValue(int value) override;
  std::vector<std::string> GetSpriteNames() const override;
};

}  // namespace kit::bones
