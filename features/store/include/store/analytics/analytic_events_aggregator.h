#pragma once
// The one bound core::IAnalyticEvents: hands every call, with its arguments, to each provider
// in order. A provider that throws is logged as a reportable error and the next provider
// still gets the call: a failing analytics report never reaches the feature that sent it.
// Frame loop only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/analytics/analytic_events.h"

namespace store {

class AnalyticEventsAggregator final : public core::IAnalyticEvents {
 public:
  explicit AnalyticEventsAggregator(std::vector<std::shared_ptr<core::IAnalyticEvents>> providers)
      : providers_(std::move(providers)) {}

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
  void ForEach(const char* event, const std::function<void(core::IAnalyticEvents&)>& call);

  std::vector<std::shared_ptr<core::IAnalyticEvents>> providers_;
};

}  // namespace store
