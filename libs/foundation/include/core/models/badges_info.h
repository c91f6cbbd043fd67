/*
 * Keeps two independent integers behind a pair of interfaces: one reads and writes them, the other
 * only hands out read-only properties to observe. BadgesInfo implements both over the same two
 * fields, so a value set through the first is the one observers of the second see.
 */
#pragma once
// The lobby's badge counters: new collection items and new inventory items. Frame loop.

#include <tuple>

#include "engine/reactive/reactive_property.h"

namespace core {

class IBadgesInfo {
 public:
  virtual ~IBadgesInfo() = default;
  virtual int CollectionBadge() const = 0;
  virtual void SetCollectionBadge(int value) = 0;
  virtual int InventoryBadge() const = 0;
  virtual void SetInventoryBadge(int value) = 0;
};

class IReactiveBadgesInfo {
 public:
  virtual ~IReactiveBadgesInfo() = default;
  virtual const engine::IReadOnlyReactiveProperty<int>& CollectionBadgeReactive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<int>& InventoryBadgeReactive() const = 0;
};

class BadgesInfo final : public IBadgesInfo, public IReactiveBadgesInfo {
 public:
  using Interfaces = std::tuple<IBadgesInfo, IReactiveBadgesInfo>;

  int CollectionBadge() const override { return collection_badge_.Get(); }
  // Replaces the count and does not add to it: 3 and then 1 leaves 1. No range check, so a
  // negative value is stored as given.
  void SetCollectionBadge(int value) override { collection_badge_.Set(value); }
  int InventoryBadge() const override { return inventory_badge_.Get(); }
  void SetInventoryBadge(int value) override { inventory_badge_.Set(value); }
  // Refers to the member itself, so it must not be used after this object is destroyed.
  const engine::IReadOnlyReactiveProperty<int>& CollectionBadgeReactive() const override {
    return collection_badge_;
  }
  const engine::IReadOnlyReactiveProperty<int>& InventoryBadgeReactive() const override {
    return inventory_badge_;
  }

 private:
  // Zero until the first write, so an early reader gets a defined count.
  engine::ReactiveProperty<int> collection_badge_{0};
  engine::ReactiveProperty<int> inventory_badge_{0};
};

}  // namespace core
