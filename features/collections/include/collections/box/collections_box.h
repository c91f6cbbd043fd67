/*
 * Holds the box's state behind two interfaces over one object: commands write through
 * ICollectionsBox, and the presenter reads through ICollectionsBoxReactive. Each setter passes its
 * value to a reactive member, and the matching getter hands out that same member as a read-only
 * reference. The countdown is the exception in kind: a timer built on the frame loop owns it.
 */
#pragma once
// The collection box's model: the season's box picture, the season's countdown, how much of
// the season's collection is complete and what the complete box gives. One per "Collection
// Box" container. Frame loop only.

#include <memory>
#include <string>
#include <tuple>

#include "core/records/reward.h"
#include "core/timers/auto_starting_timer.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"

namespace collections {

using RewardPtr = std::shared_ptr<const core::Reward>;

class ICollectionsBox {
 public:
  virtual ~ICollectionsBox() = default;
  virtual void SetBoxAssetAddress(std::string address) = 0;
  // Starts the countdown when positive.
  virtual void SetEndsInSeconds(int seconds) = 0;
  virtual void SetCompletionProgress(float fraction) = 0;
  // Gives the live collection, not a copy, so edits made here are what RewardsReactive() shows.
  virtual engine::ReactiveCollection<RewardPtr>& Rewards() = 0;
};

// The getters return references into the model, so a reader must keep the model alive while using
// them.
class ICollectionsBoxReactive {
 public:
  virtual ~ICollectionsBoxReactive() = default;
  virtual const engine::IReadOnlyReactiveProperty<std::string>& BoxAssetAddress() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<int>& EndsInSeconds() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<float>& CompletionProgress() const = 0;
  virtual const engine::IReadOnlyReactiveCollection<RewardPtr>& RewardsReactive() const = 0;
};

class CollectionsBox final : public ICollectionsBox, public ICollectionsBoxReactive {
 public:
  using Interfaces = std::tuple<ICollectionsBox, ICollectionsBoxReactive>;
  using Inject = engine::Inject<engine::FrameLoop>;
  // The timer is built from the loop_ member because the parameter has already been moved from;
  // loop must not be null, as it is dereferenced here.
  explicit CollectionsBox(std::shared_ptr<engine::FrameLoop> loop)
      : loop_(std::move(loop)), ends_in_(*loop_) {}

  void SetBoxAssetAddress(std::string address) override { address_.Set(std::move(address)); }
  void SetEndsInSeconds(int seconds) override { ends_in_.SetTimeLeft(seconds); }
  // Stored as given, with no clamping; the scale is a fraction, so 0.5 means 50%.
  void SetCompletionProgress(float fraction) override { progress_.Set(fraction); }
  engine::ReactiveCollection<RewardPtr>& Rewards() override { return rewards_; }

  const engine::IReadOnlyReactiveProperty<std::string>& BoxAssetAddress() const override {
    return address_;
  }
  const engine::IReadOnlyReactiveProperty<int>& EndsInSeconds() const override {
    return ends_in_.TimeLeftReactive();
  }
  const engine::IReadOnlyReactiveProperty<float>& CompletionProgress() const override {
    return progress_;
  }
  const engine::IReadOnlyReactiveCollection<RewardPtr>& RewardsReactive() const override {
    return rewards_;
  }

 private:
  // Must stay declared before ends_in_: members are built in declaration order and destroyed in
  // reverse, so the loop is held for the timer's whole life.
  std::shared_ptr<engine::FrameLoop> loop_;
  engine::ReactiveProperty<std::string> address_{std::string()};
  core::AutoStartingTimer ends_in_;
  engine::ReactiveProperty<float> progress_{0.0f};
  engine::ReactiveCollection<RewardPtr> rewards_;
};

}  // namespace collections
