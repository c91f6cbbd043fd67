#pragma once
// The player's inventory shared by the lobby and the inventory, pack-opening and chest-opening
// screens: what other features may see of the collections feature. Frame loop.
//
// IsActualData tells whether Items reflects the server; the player-info event clears it so that
// the inventory screen asks again. The list is filled by the inventory's own protocol. The
// category flags say which groups the screen shows; CurrentCategory is kept, not read.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "core/feature_signals/bar_signals.h"
#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"

namespace collections {

enum class InventoryCategoryType : std::int32_t {
  Packs = 0,
  Chests = 1,
  Tiles = 2,
  Backgrounds = 3,
  Stickers = 4,
  Avatars = 5
};
enum class InventoryConsumptionType : std::int32_t { Consumable = 0, NonConsumable = 1 };

struct InventoryItem {
  engine::ReactiveProperty<bool> is_recent{false};
  engine::ReactiveProperty<bool> is_selected{false};
  engine::ReactiveProperty<int> count{0};
  engine::ReactiveProperty<bool> is_requesting{false};
  engine::ReactiveProperty<bool> is_purchasing{false};
  int id = 0;
  std::string name;
  InventoryConsumptionType consumption_type = InventoryConsumptionType::Consumable;
  InventoryCategoryType category_type = InventoryCategoryType::Packs;
  std::string preview;
  bool is_active = false;
  bool is_purchasable = false;
  int cost = 0;
};

class IInventory {
 public:
  virtual ~IInventory() = default;
  virtual engine::ReactiveCollection<std::shared_ptr<InventoryItem>>& Items() = 0;
  virtual bool IsActualData() const = 0;
  virtual void SetIsActualData(bool value) = 0;
  virtual std::shared_ptr<InventoryItem> OpeningPack() const = 0;
  virtual void SetOpeningPack(std::shared_ptr<InventoryItem> item) = 0;
  virtual int BuyPackId() const = 0;
  virtual void SetBuyPackId(int id) = 0;
};

// What the screen's presenter reads.
class IInventoryReactive {
 public:
  virtual ~IInventoryReactive() = default;
  virtual const engine::IReadOnlyReactiveCollection<std::shared_ptr<InventoryItem>>& ItemsReactive()
      const = 0;
  virtual const engine::IReadOnlyReactiveProperty<bool>& CategoryActive(
      InventoryCategoryType category) const = 0;
  virtual const engine::IReadOnlyReactiveProperty<bool>& InitScrollRectReactive() const = 0;
};

class Inventory final : public IInventory, public IInventoryReactive {
  // The flag of a category for a const or a writable model; null for an unknown category.
  template <class Self>
  static auto* FlagOf(Self& self, InventoryCategoryType category) {
    switch (category) {
      case InventoryCategoryType::Packs:
        return &self.packs_;
      case InventoryCategoryType::Chests:
        return &self.chests_;
      case InventoryCategoryType::Tiles:
        return &self.tiles_;
      case InventoryCategoryType::Backgrounds:
        return &self.backgrounds_;
      case InventoryCategoryType::Stickers:
        return &self.stickers_;
      case InventoryCategoryType::Avatars:
        return &self.avatars_;
    }
    return decltype(&self.packs_){nullptr};
  }

 public:
  using Interfaces = std::tuple<IInventory, IInventoryReactive>;
  using CategoryType = core::FocusOnCategorySignal::Type;

  engine::ReactiveCollection<std::shared_ptr<InventoryItem>>& Items() override { return items_; }
  bool IsActualData() const override { return is_actual_data_; }
  void SetIsActualData(bool value) override { is_actual_data_ = value; }
  std::shared_ptr<InventoryItem> OpeningPack() const override { return opening_pack_; }
  void SetOpeningPack(std::shared_ptr<InventoryItem> item) override {
    opening_pack_ = std::move(item);
  }
  int BuyPackId() const override { return buy_pack_id_; }
  void SetBuyPackId(int id) override { buy_pack_id_ = id; }

  engine::ReactiveProperty<bool>& IsChestsCategoryActive() { return chests_; }
  engine::ReactiveProperty<bool>& IsPacksCategoryActive() { return packs_; }
  engine::ReactiveProperty<bool>& IsTilesCategoryActive() { return tiles_; }
  engine::ReactiveProperty<bool>& IsBackgroundsCategoryActive() { return backgrounds_; }
  engine::ReactiveProperty<bool>& IsStickersCategoryActive() { return stickers_; }
  engine::ReactiveProperty<bool>& IsAvatarsCategoryActive() { return avatars_; }
  engine::ReactiveProperty<CategoryType>& CurrentCategory() { return current_category_; }
  engine::ReactiveProperty<bool>& InitScrollRect() { return init_scroll_rect_; }
  // The flag of a category; an unknown one has none (null).
  engine::ReactiveProperty<bool>* CategoryFlag(InventoryCategoryType category) {
    return FlagOf(*this, category);
  }

  const engine::IReadOnlyReactiveCollection<std::shared_ptr<InventoryItem>>& ItemsReactive()
      const override {
    return items_;
  }
  // An unknown category reads as the bone skins' flag, whose group shows it.
  const engine::IReadOnlyReactiveProperty<bool>& CategoryActive(
      InventoryCategoryType category) const override {
    const auto* flag = FlagOf(*this, category);
    return flag ? *flag : tiles_;
  }
  const engine::IReadOnlyReactiveProperty<bool>& InitScrollRectReactive() const override {
    return init_scroll_rect_;
  }

 private:
  engine::ReactiveCollection<std::shared_ptr<InventoryItem>> items_;
  engine::ReactiveProperty<bool> chests_{false};
  engine::ReactiveProperty<bool> packs_{false};
  engine::ReactiveProperty<bool> tiles_{false};
  engine::ReactiveProperty<bool> backgrounds_{false};
  engine::ReactiveProperty<bool> stickers_{false};
  engine::ReactiveProperty<bool> avatars_{false};
  engine::ReactiveProperty<CategoryType> current_category_{static_cast<CategoryType>(0)};
  engine::ReactiveProperty<bool> init_scroll_rect_{false};
  bool is_actual_data_ = false;
  std::shared_ptr<InventoryItem> opening_pack_;
  int buy_pack_id_ = 0;
};

}  // namespace collections
