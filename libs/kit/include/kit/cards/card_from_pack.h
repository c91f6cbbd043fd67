#pragma once
// One card of an opened pack, chest or tournament reward: the item it gives, how far it brings
// its collection item, its rarity and the reward for a duplicate. Plain data; frame loop.

#include <cstdint>
#include <memory>

#include "core/records/reward.h"

namespace core::cards {

enum class CollectionRarity : std::int32_t { Unspecified = -1, Common = 0, Rare = 1, Epic = 2 };

class ICardFromPack {
 public:
  virtual ~ICardFromPack() = default;
  // The card's item: its type chooses the preview, its name is the item's asset address, its
  // value is how many pieces the card gives.
  virtual std::shared_ptr<IReward> MainReward() const = 0;
  virtual void SetMainReward(std::shared_ptr<IReward> reward) = 0;
  virtual int AmountBefore() const = 0;  // pieces owned before the opening
  virtual void SetAmountBefore(int amount) = 0;
  virtual int AmountRequired() const = 0;  // pieces that collect the item
  virtual void SetAmountRequired(int amount) = 0;
  virtual CollectionRarity Rarity() const = 0;
  virtual void SetRarity(CollectionRarity rarity) = 0;
  // The compensation for a duplicate; may be absent.
  virtual std::shared_ptr<IReward> RewardForDuplicate() const = 0;
  virtual void SetRewardForDuplicate(std::shared_ptr<IReward> reward) = 0;

  // This opening completes the item. A card without a main reward gives no pieces.
  bool BecameCollected() const {
    const int gained = MainReward() ? MainReward()->Value() : 0;
    return AmountBefore() < AmountRequired() && AmountBefore() + gained >= AmountRequired();
  }
  bool WasCollectedBefore() const { return AmountBefore() >= AmountRequired(); }
};

class CardFromPack final : public ICardFromPack {
 public:
  std::shared_ptr<IReward> MainReward() const override { return main_reward_; }
  void SetMainReward(std::shared_ptr<IReward> reward) override { main_reward_ = std::move(reward); }
  int AmountBefore() const override { return amount_before_; }
  void SetAmountBefore(int amount) override { amount_before_ = amount; }
  int AmountRequired() const override { return amount_required_; }
  void SetAmountRequired(int amount) override { amount_required_ = amount; }
  CollectionRarity Rarity() const override { return rarity_; }
  void SetRarity(CollectionRarity rarity) override { rarity_ = rarity; }
  std::shared_ptr<IReward> RewardForDuplicate() const override { return duplicate_; }
  void SetRewardForDuplicate(std::shared_ptr<IReward> reward) override {
    duplicate_ = std::move(reward);
  }

 private:
  std::shared_ptr<IReward> main_reward_;
  int amount_before_ = 0;
  int amount_required_ = 0;
  CollectionRarity rarity_ = CollectionRarity::Unspecified;
  std::shared_ptr<IReward> duplicate_;
};

}  // namespace core::cards
