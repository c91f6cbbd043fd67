#pragma once
// The installed analytics provider: turns each report into the analytics service's event
// with its parameters (the event table of the analytics docs). Frame loop only.
//
// A successful login, the tutorial's begin and end and a new level use the service's own
// events; "vs_friend" travels as the text "True" or "False"; every other value as it is.

#include <memory>
#include <string>

#include "core/analytics/analytic_events.h"
#include "engine/container.h"
#include "store/analytics/analytics_service.h"

namespace store {

class ServiceAnalyticEvents final : public core::IAnalyticEvents {
 public:
  using Inject = engine::Inject<IAnalyticsService>;
  explicit ServiceAnalyticEvents(std::shared_ptr<IAnalyticsService> service)
      : service_(std::move(service)) {}

  void Login(const std::string& auth_provider, bool is_successful) override;
  void RewardedVideoShow(const std::string& provider, const std::string& placement) override;
  void TutorialBegin() override;
  void TutorialEnd() override;
  void TutorialSkip() override;
  void ClaimBonus() override;
  void InterstitialShow(const std::string& provider) override;
  void InterstitialShowFailed(const std::string& reason) override;
  void PurchaseSuccessful(const std::string& product_id) override;
  void PurchaseFailed(const std::string& product_id, const std::string& reason) override;
  void GameStart(int player_count, int bet, const std::string& currency, const std::string& mode,
                 int final_score, bool vs_friends) override;
  void InGameDisconnect() override;
  void OutOfGameDisconnect() override;
  void PlayerNewLevel(int level) override;

 private:
  std::shared_ptr<IAnalyticsService> service_;
};

}  // namespace store
