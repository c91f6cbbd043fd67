#pragma once
// Tells the analytics service who plays: once the service is ready, every player id other
// than 0 (the current one included) becomes the user id, as decimal text; then the session
// time-out is set to 90 s. Project-wide; frame loop only.

#include <memory>

#include "core/models/player_global_data.h"
#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/initializable.h"
#include "store/analytics/analytics_service.h"

namespace store {

class AnalyticsController final : public engine::IInitializable {
 public:
  using Inject = engine::Inject<IAnalyticsService, core::IReactivePlayerGlobalData>;
  AnalyticsController(std::shared_ptr<IAnalyticsService> service,
                      std::shared_ptr<core::IReactivePlayerGlobalData> player)
      : service_(std::move(service)), player_(std::move(player)) {}

  void Initialize() override;

 private:
  void Start();

  std::shared_ptr<IAnalyticsService> service_;
  std::shared_ptr<core::IReactivePlayerGlobalData> player_;
  bool started_ = false;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace store
