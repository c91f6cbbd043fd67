#pragma once
// The tiles of a row of rewards: a currency tile (icon and "x" + amount) or an item tile
// (picture only); the picture comes from remote assets by address. Frame loop only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/tween/tween_values.h"
#include "kit/assets/remote_asset_loader.h"

namespace core::reward_containers {

enum class RewardContainerType : std::int32_t { Currency = 0, Item = 1 };

class ITileParent;

// An RGBA text colour, 0 to 1 each.
struct TileColour {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const TileColour&, const TileColour&) = default;
};

// A tile's scene object, drawn by the views.
class ITileObject {
 public:
  virtual ~ITileObject() = default;
  virtual void SetActive(bool active) = 0;
  virtual bool IsActive() const = 0;
  virtual void SetLocalScale(engine::Vec3 scale) = 0;
  virtual engine::Vec3 LocalScale() const = 0;
  // Moves the tile under `parent`, after the tiles already there.
  virtual void MoveUnder(ITileParent& parent) = 0;
  // The loaded picture (null: none yet or none at all).
  virtual void ShowPicture(kit::TexturePtr picture) = 0;
};

// Where tiles go: a pool's parking place, or the row that shows them.
class ITileParent {
 public:
  virtual ~ITileParent() = default;
};

// A currency tile's text, drawn by the views.
class ICurrencyTileObject : public ITileObject {
 public:
  virtual void SetText(const std::string& text) = 0;
  virtual void SetTextColour(TileColour colour) = 0;
};

class IRewardContainer {
 public:
  virtual ~IRewardContainer() = default;
  virtual RewardContainerType GetType() const = 0;
  virtual void SetValue(const std::string& value) = 0;
  // The loader's asset name: starts loading that picture.
  virtual void SetSpriteAddress(const std::string& address) = 0;
  virtual ITileObject& GetTileObject() = 0;
  virtual kit::RemoteSpriteProvider& GetLoader() = 0;
};

class CurrencyRewardContainer final : public IRewardContainer {
 public:
  // Text colours on the dark and the light theme.
  static constexpr TileColour kBlackC{50 / 255.0f, 53 / 255.0f, 62 / 255.0f, 1.0f};
  static constexpr TileColour kWhiteC{186 / 255.0f, 186 / 255.0f, 198 / 255.0f, 1.0f};

  CurrencyRewardContainer(std::unique_ptr<ICurrencyTileObject> tile,
                          std::unique_ptr<kit::RemoteSpriteProvider> loader);
  RewardContainerType GetType() const override { return RewardContainerType::Currency; }
  void SetValue(const std::string& value) override { tile_->SetText("x" + value); }
  void SetColorTheme(bool black) { tile_->SetTextColour(black ? kBlackC : kWhiteC); }
  void SetSpriteAddress(const std::string& address) override { loader_->SetAssetName(address); }
  ITileObject& GetTileObject() override { return *tile_; }
  kit::RemoteSpriteProvider& GetLoader() override { return *loader_; }

 private:
  std::unique_ptr<ICurrencyTileObject> tile_;
  std::unique_ptr<kit::RemoteSpriteProvider> loader_;
};

class ItemRewardContainer final : public IRewardContainer {
 public:
  ItemRewardContainer(std::unique_ptr<ITileObject> tile,
                      std::unique_ptr<kit::RemoteSpriteProvider> loader);
  RewardContainerType GetType() const override { return RewardContainerType::Item; }
  void SetValue(const std::string&) override {}  // an item tile shows no amount
  void SetSpriteAddress(const std::string& address) override { loader_->SetAssetName(address); }
  ITileObject& GetTileObject() override { return *tile_; }
  kit::RemoteSpriteProvider& GetLoader() override { return *loader_; }

 private:
  std::unique_ptr<ITileObject> tile_;
  std::unique_ptr<kit::RemoteSpriteProvider> loader_;
};

}  // namespace core::reward_containers
