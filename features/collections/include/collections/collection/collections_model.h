/*
 * Holds the state that the screen's commands write and its presenter observes, with no logic
 * beyond replacing the cancellation source. One Collections object stands behind three interfaces,
 * so a write through ICollections lands in the very member that ICollectionsReactive exposes, with
 * no copying step between them. The lists hold shared pointers, so progress applied to a catalogue
 * item also shows on its card and in its emoji slot. Data flows from the catalogue into the
 * category's items, while the visit's flags decide when the loading content can give way.
 */
#pragma once
// The collection screen's model, one per "Collection" scene container: the catalogue (read
// once per scene load), the items of the category on screen in display order, the player's
// chat emojis, the category and the visit's flags, and the token that bounds one visit's waits.
// Frame loop only.
//
// ICollections is the writable face of the commands, ICollectionsReactive the presenter's,
// ICollectionToken the visit's cancellation: ResetToken() cancels every wait of the visit that
// ended and starts a fresh source.

#include <vector>

#include "collections/collection/collection_item.h"
#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"

namespace collections {

class ICollections {
 public:
  virtual ~ICollections() = default;
  virtual std::vector<CollectionItemPtr>& AllItems() = 0;
  virtual engine::ReactiveCollection<CollectionItemPtr>& ActiveCategoryItems() = 0;
  virtual engine::ReactiveCollection<CollectionItemPtr>& SelectedEmojis() = 0;
  virtual int SelectedEmojisLimit() const = 0;
  virtual engine::ReactiveProperty<core::RewardType>& CurrentCategory() = 0;
  virtual core::RewardType PreviousCategory() const = 0;
  virtual void SetPreviousCategory(core::RewardType category) = 0;
  // Reactive because the presenter switches the loading content on it, whereas the two flags below
  // are plain inputs to the completion rule and notify nobody.
  virtual engine::ReactiveProperty<bool>& CollectionUpdated() = 0;
  virtual bool CollectionInfoReceived() const = 0;
  virtual void SetCollectionInfoReceived(bool received) = 0;
  // True while an emoji change still waits for its chat set-up reply. With the info reply received
  // and this true, the visit is not complete; it completes once this is false as well.
  virtual bool UpdateEmojisSetup() const = 0;
  virtual void SetUpdateEmojisSetup(bool waiting) = 0;
};

class ICollectionsReactive {
 public:
  virtual ~ICollectionsReactive() = default;
  virtual const engine::IReadOnlyReactiveCollection<CollectionItemPtr>& Items() const = 0;
  virtual const engine::IReadOnlyReactiveCollection<CollectionItemPtr>& SelectedEmojisItems()
      const = 0;
  virtual const engine::IReadOnlyReactiveProperty<core::RewardType>& CurrentCategoryReactive()
      const = 0;
  virtual const engine::IReadOnlyReactiveProperty<bool>& CollectionUpdatedReactive() const = 0;
};

class ICollectionToken {
 public:
  virtual ~ICollectionToken() = default;
  virtual engine::CancellationToken GetCollectionToken() const = 0;
  virtual void ResetToken() = 0;
};

class Collections final : public ICollections,
                          public ICollectionsReactive,
                          public ICollectionToken {
 public:
  using Interfaces = std::tuple<ICollections, ICollectionsReactive, ICollectionToken>;
  // The model only reports this number and adds nothing itself, so code that adds to
  // SelectedEmojis() has to compare the size first: at 7 one more fits, at 8 the list is full.
  static constexpr int kSelectedEmojisLimit = 8;

  std::vector<CollectionItemPtr>& AllItems() override { return all_items_; }
  engine::ReactiveCollection<CollectionItemPtr>& ActiveCategoryItems() override {
    return active_items_;
  }
  engine::ReactiveCollection<CollectionItemPtr>& SelectedEmojis() override {
    return selected_emojis_;
  }
  int SelectedEmojisLimit() const override { return kSelectedEmojisLimit; }
  engine::ReactiveProperty<core::RewardType>& CurrentCategory() override { return category_; }
  core::RewardType PreviousCategory() const override { return previous_category_; }
  void SetPreviousCategory(core::RewardType category) override { previous_category_ = category; }
  engine::ReactiveProperty<bool>& CollectionUpdated() override { return updated_; }
  bool CollectionInfoReceived() const override { return info_received_; }
  void SetCollectionInfoReceived(bool received) override { info_received_ = received; }
  bool UpdateEmojisSetup() const override { return update_emojis_setup_; }
  void SetUpdateEmojisSetup(bool waiting) override { update_emojis_setup_ = waiting; }

  const engine::IReadOnlyReactiveCollection<CollectionItemPtr>& Items() const override {
    return active_items_;
  }
  const engine::IReadOnlyReactiveCollection<CollectionItemPtr>& SelectedEmojisItems()
      const override {
    return selected_emojis_;
  }
  const engine::IReadOnlyReactiveProperty<core::RewardType>& CurrentCategoryReactive()
      const override {
    return category_;
  }
  const engine::IReadOnlyReactiveProperty<bool>& CollectionUpdatedReactive() const override {
    return updated_;
  }

  // The token belongs to the source current at the time of the call. Take it anew for each visit,
  // since one kept across ResetToken() stays cancelled.
  engine::CancellationToken GetCollectionToken() const override { return token_source_.Token(); }
  void ResetToken() override {
    // Cancel comes before the replacement: afterwards token_source_ refers to the new source, and
    // the ended visit's waits could no longer be cancelled through it.
    token_source_.Cancel();
    token_source_ = engine::CancellationSource();
  }

 private:
  std::vector<CollectionItemPtr> all_items_;
  engine::ReactiveCollection<CollectionItemPtr> active_items_;
  engine::ReactiveCollection<CollectionItemPtr> selected_emojis_;
  // Starts at Unspecified so that the first real category of a visit differs from it and is not
  // skipped as already on screen.
  engine::ReactiveProperty<core::RewardType> category_{core::RewardType::Unspecified};
  engine::ReactiveProperty<bool> updated_{false};
  core::RewardType previous_category_ = core::RewardType::Unspecified;
  bool info_received_ = false;
  bool update_emojis_setup_ = false;
  engine::CancellationSource token_source_;
};

}  // namespace collections
