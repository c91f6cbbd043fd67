#pragma once
// The desk: the chain of placed bones, in placement order; the first has parent -1. The desk
// never checks a placement: callers pass only moves the server listed as legal or sent as made.
// Frame loop only.

#include <tuple>

#include "engine/reactive/reactive_collection.h"
#include "table/model/bones.h"

namespace game {

class IDesk {
 public:
  virtual ~IDesk() = default;
  virtual engine::ReactiveCollection<BoneOnDesk>& PlacedBones() = 0;
  // Appends BoneOnDesk(parent_id, bone_id).
  virtual void PlaceBone(int bone_id, int parent_id) = 0;
};

class IDeskReactive {
 public:
  virtual ~IDeskReactive() = default;
  virtual const engine::IReadOnlyReactiveCollection<BoneOnDesk>& PlacedBonesReactive() const = 0;
};

class Desk final : public IDesk, public IDeskReactive {
 public:
  using Interfaces = std::tuple<IDesk, IDeskReactive>;

  engine::ReactiveCollection<BoneOnDesk>& PlacedBones() override { return placed_bones_; }
  void PlaceBone(int bone_id, int parent_id) override {
    placed_bones_.Add(BoneOnDesk(parent_id, bone_id));
  }
  const engine::IReadOnlyReactiveCollection<BoneOnDesk>& PlacedBonesReactive() const override {
    return placed_bones_;
  }

 private:
  engine::ReactiveCollection<BoneOnDesk> placed_bones_;
};

}  // namespace game
