#pragma once
// The bone sets of the season's collection box: every set with its bones and rewards, and the
// selected set's copies that the screen shows (its bones, rewards, graphics address, whether it
// can be claimed). One per "Collection Main" container. Frame loop only.
//
// A claim is shown at once (ClaimAt) and undone when the server refuses it (RevertClaimAt).

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/records/reward.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"

namespace collections {

struct BoneInSet {
  int stars = 0;
  int background_variation = 0;
  bool is_collected = false;
  int id = 0;  // 0 to 27
  friend bool operator==(const BoneInSet&, const BoneInSet&) = default;
};

struct BoneSet {
  int id = 0;
  std::string preview_asset_address;
  std::string bone_prefab_asset_address;
  std::string pile_sprite_asset_address;
  std::string name_localization_key;
  int completion_progress = 0;  // bones collected
  bool is_claimed = false;
  std::vector<BoneInSet> bones;
  std::vector<core::Reward> rewards;

  // Every bone collected and not claimed yet.
  bool IsReadyForClaiming() const {
    return completion_progress == static_cast<int>(bones.size()) && !is_claimed;
  }
};

using BoneSetPtr = std::shared_ptr<BoneSet>;

class IBoneSetCollection {
 public:
  virtual ~IBoneSetCollection() = default;
  virtual engine::ReactiveCollection<BoneSetPtr>& BoneSets() = 0;
  virtual int SelectedSetIndex() const = 0;
  // Selects the set: its rewards and bones copied, its graphics address and readiness set.
  virtual void SetSelectedSetIndex(int index) = 0;
  virtual void ClaimAt(int index) = 0;
  virtual void RevertClaimAt(int index) = 0;
};

class IBoneSetCollectionReactive {
 public:
  virtual ~IBoneSetCollectionReactive() = default;
  virtual const engine::IReadOnlyReactiveCollection<BoneSetPtr>& BoneSetsReactive() const = 0;
  virtual const engine::IReadOnlyReactiveCollection<core::Reward>& Rewards() const = 0;
  virtual const engine::IReadOnlyReactiveCollection<BoneInSet>& Bones() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<std::string>& BoneDataAddress() const = 0;
  // A ready set's pile sprite, sent even when unchanged.
  virtual engine::Observable<std::string> BonePileSpriteAddress() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<bool>& IsReadyForClaiming() const = 0;
  // The index of a set whose claimed flag changed.
  virtual engine::Observable<int> BoneSetChangedAtIndex() const = 0;
};

class BoneSetCollection final : public IBoneSetCollection, public IBoneSetCollectionReactive {
 public:
  using Interfaces = std::tuple<IBoneSetCollection, IBoneSetCollectionReactive>;

  engine::ReactiveCollection<BoneSetPtr>& BoneSets() override { return sets_; }
  int SelectedSetIndex() const override { return selected_; }
  void SetSelectedSetIndex(int index) override;
  void ClaimAt(int index) override { ChangeClaimAt(index, true); }
  void RevertClaimAt(int index) override { ChangeClaimAt(index, false); }

  const engine::IReadOnlyReactiveCollection<BoneSetPtr>& BoneSetsReactive() const override {
    return sets_;
  }
  const engine::IReadOnlyReactiveCollection<core::Reward>& Rewards() const override {
    return rewards_;
  }
  const engine::IReadOnlyReactiveCollection<BoneInSet>& Bones() const override { return bones_; }
  const engine::IReadOnlyReactiveProperty<std::string>& BoneDataAddress() const override {
    return bone_data_address_;
  }
  engine::Observable<std::string> BonePileSpriteAddress() const override {
    return pile_sprite_.AsObservable();
  }
  const engine::IReadOnlyReactiveProperty<bool>& IsReadyForClaiming() const override {
    return ready_;
  }
  engine::Observable<int> BoneSetChangedAtIndex() const override {
    return changed_at_.AsObservable();
  }

 private:
  BoneSet* SetAt(int index) const;
  void ChangeClaimAt(int index, bool claimed);

  engine::ReactiveCollection<BoneSetPtr> sets_;
  int selected_ = 0;
  engine::ReactiveCollection<core::Reward> rewards_;
  engine::ReactiveCollection<BoneInSet> bones_;
  engine::ReactiveProperty<std::string> bone_data_address_{std::string()};
  engine::Subject<std::string> pile_sprite_;
  engine::ReactiveProperty<bool> ready_{false};
  engine::Subject<int> changed_at_;
};

}  // namespace collections
