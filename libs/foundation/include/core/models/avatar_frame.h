#pragma once
// The avatar frame a player wears, by asset name; empty while none is known. Frame loop.
//
// The profile of the signed-in player implements the pair, and so do the models of other
// players at the table and on the results screen.

#include <string>
#include <tuple>

#include "engine/reactive/reactive_property.h"

namespace core {

class IAvatarFrame {
 public:
  virtual ~IAvatarFrame() = default;
  virtual const std::string& AvatarFrameName() const = 0;
  virtual void SetAvatarFrameName(std::string name) = 0;
};

class IAvatarFrameReactive {
 public:
  virtual ~IAvatarFrameReactive() = default;
  virtual const engine::IReadOnlyReactiveProperty<std::string>& AvatarFrameNameReactive() const = 0;
};

// A stand-alone frame model.
class AvatarFrame final : public IAvatarFrame, public IAvatarFrameReactive {
 public:
  using Interfaces = std::tuple<IAvatarFrame, IAvatarFrameReactive>;

  const std::string& AvatarFrameName() const override { return asset_name_.Get(); }
  void SetAvatarFrameName(std::string name) override { asset_name_.Set(std::move(name)); }
  const engine::IReadOnlyReactiveProperty<std::string>& AvatarFrameNameReactive() const override {
    return asset_name_;
  }

 private:
  engine::ReactiveProperty<std::string> asset_name_;
};

}  // namespace core
