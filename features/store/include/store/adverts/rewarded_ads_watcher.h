#pragma once
// Asks for rewarded adverts to be loaded: once at start (type 1), then every period (type 1,
// then type 2), so each network without a ready advert is asked for one. Frame loop only.

#include <memory>

#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "store/adverts/adverts_config.h"

namespace store {

class RewardedAdsWatcher final : public engine::IInitializable {
 public:
  using Inject = engine::Inject<engine::SignalBus, engine::FrameLoop, AdvertsConfig>;
  RewardedAdsWatcher(std::shared_ptr<engine::SignalBus> bus,
                     std::shared_ptr<engine::FrameLoop> loop, std::shared_ptr<AdvertsConfig> config)
      : bus_(std::move(bus)), loop_(std::move(loop)), config_(std::move(config)) {}
  ~RewardedAdsWatcher() override { interval_.Dispose(); }
  void Initialize() override;

 private:
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<AdvertsConfig> config_;
  engine::Disposable interval_;
};

}  // namespace store
