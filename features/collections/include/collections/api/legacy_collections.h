/*
 * Keeps one set of collection state and offers it through two interfaces. Code that changes the
 * state takes ICollections and gets writable references, while code that only watches takes
 * ICollectionsReactive and gets read-only views of the same members, so a write on one side is
 * what the other side reads. The model adds no logic of its own: the category flags, the current
 * category and the scroll flag are independent, and whoever writes one must update the others
 * where they belong together.
 */
#pragma once
// The older collection list shared by the lobby and its collection screen: the items and the
// four category flags that drive the top bar's collection tabs. Frame loop.
//
// The list is filled by the legacy list's commands (collections/legacy).

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "core/feature_signals/bar_signals.h"
#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"

namespace collections::legacy {

// The numbers differ from those of collections::InventoryCategoryType, where Tiles is 2 and
// Stickers is 4, so a value must not be cast from one enum to the other.
enum class CollectionCategoryType : std::int32_t {
  Tiles = 0,
  Backgrounds = 1,
  Stickers = 2,
  Avatars = 3
};
enum class CollectionItemState : std::int32_t { Locked = 0, Unlocked = 1, Selected = 2 };

// Only state and is_recent can be observed. The other fields are plain, so changing them on an
// item already in the list notifies nobody. Items are held by shared_ptr, so every holder sees the
// same object.
struct CollectionItem {
  engine::ReactiveProperty<CollectionItemState> state{CollectionItemState::Locked};
  engine::ReactiveProperty<bool> is_recent{false};
  std::int32_t id = 0;
  std::string name;
  CollectionCategoryType category_type = CollectionCategoryType::Tiles;
  std::string preview;
  // Zero until filled in, so check it before dividing current_progress by it.
  std::int32_t total_progress = 0;
  std::int32_t current_progress = 0;
  // Stored apart from the Selected value of state; setting one does not change the other.
  bool is_selected = false;
};

// The writable side. The references lead to the model's own members and are valid only as long as
// the model lives.
class ICollections {
 public:
  using CategoryType = core::FocusOnCategorySignal::Type;
  virtual ~ICollections() = default;
  virtual engine::ReactiveCollection<std::shared_ptr<CollectionItem>>& Items() = 0;
  virtual engine::ReactiveProperty<bool>& IsTilesCategoryActive() = 0;
  virtual engine::ReactiveProperty<bool>& IsBackgroundsCategoryActive() = 0;
  virtual engine::ReactiveProperty<bool>& IsStickersCategoryActive() = 0;
  virtual engine::ReactiveProperty<bool>& IsAvatarsCategoryActive() = 0;
  // Uses the focus signal's type, not CollectionCategoryType, so it cannot be compared directly
  // with an item's category_type.
  virtual engine::ReactiveProperty<CategoryType>& CurrentCategory() = 0;
  virtual engine::ReactiveProperty<bool>& InitScrollRect() = 0;
  // A plain value to be asked for, not observed: a change to it raises no notification.
  virtual bool IsActualData() const = 0;
  virtual void SetIsActualData(bool value) = 0;
};

// The watching side. It leaves out IsActualData, so a reader that needs to know whether the list
// is current has to use ICollections.
class ICollectionsReactive {
 public:
  using CategoryType = core::FocusOnCategorySignal::Type;
  template <class T>
  using Property = engine::IReadOnlyReactiveProperty<T>;
  virtual ~ICollectionsReactive() = default;
  virtual const engine::IReadOnlyReactiveCollection<std::shared_ptr<CollectionItem>>&
  ItemsReactive() const = 0;
  virtual const Property<bool>& IsTilesCategoryActiveReactive() const = 0;
  virtual const Property<bool>& IsBackgroundsCategoryActiveReactive() const = 0;
  virtual const Property<bool>& IsStickersCategoryActiveReactive() const = 0;
  virtual const Property<bool>& IsAvatarsCategoryActiveReactive() const = 0;
  virtual const Property<CategoryType>& CurrentCategoryReactive() const = 0;
  virtual const Property<bool>& InitScrollRectReactive() const = 0;
};

class Collections final : public ICollections, public ICollectionsReactive {
 public:
  using Interfaces = std::tuple<ICollections, ICollectionsReactive>;
  using CategoryType = core::FocusOnCategorySignal::Type;

  engine::ReactiveCollection<std::shared_ptr<CollectionItem>>& Items() override { return items_; }
  engine::ReactiveProperty<bool>& IsTilesCategoryActive() override { return tiles_; }
  engine::ReactiveProperty<bool>& IsBackgroundsCategoryActive() override { return backgrounds_; }
  engine::ReactiveProperty<bool>& IsStickersCategoryActive() override { return stickers_; }
  engine::ReactiveProperty<bool>& IsAvatarsCategoryActive() override { return avatars_; }
  engine::ReactiveProperty<CategoryType>& CurrentCategory() override { return current_; }
  engine::ReactiveProperty<bool>& InitScrollRect() override { return init_scroll_rect_; }
  bool IsActualData() const override { return is_actual_data_; }
  void SetIsActualData(bool value) override { is_actual_data_ = value; }

  // Returns the same list as Items, seen through its read-only base, so nothing is copied.
  const engine::IReadOnlyReactiveCollection<std::shared_ptr<CollectionItem>>& ItemsReactive()
      const override {
    return items_;
  }
  const Property<bool>& IsTilesCategoryActiveReactive() const override { return tiles_; }
  const Property<bool>& IsBackgroundsCategoryActiveReactive() const override {
    return backgrounds_;
  }
  const Property<bool>& IsStickersCategoryActiveReactive() const override { return stickers_; }
  const Property<bool>& IsAvatarsCategoryActiveReactive() const override { return avatars_; }
  const Property<CategoryType>& CurrentCategoryReactive() const override { return current_; }
  const Property<bool>& InitScrollRectReactive() const override { return init_scroll_rect_; }

 private:
  engine::ReactiveCollection<std::shared_ptr<CollectionItem>> items_;
  engine::ReactiveProperty<bool> tiles_{false};
  engine::ReactiveProperty<bool> backgrounds_{false};
  engine::ReactiveProperty<bool> stickers_{false};
  engine::ReactiveProperty<bool> avatars_{false};
  // An enum class takes no plain integer, hence the cast; the property starts at whichever
  // category has the value 0.
  engine::ReactiveProperty<CategoryType> current_{static_cast<CategoryType>(0)};
  engine::ReactiveProperty<bool> init_scroll_rect_{false};
  // Starts false, so a new, still empty model does not pass for loaded.
  bool is_actual_data_ = false;
};

}  // namespace collections::legacy
