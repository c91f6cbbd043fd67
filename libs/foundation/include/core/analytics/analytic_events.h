#pragma once
// The one interface through which every feature reports analytics events. The project-wide
// container binds one implementation (the store's aggregator), which never fails towards the
// caller. Frame loop only.

#include <string>

namespace core {

class IAnalyticEvents {
 public:
  virtual ~IAnalyticEvents() = default;

  // `auth_provider`: "Guest", or the name of the account type ("VK", "FB", "Apple", "GPGS").
  virtual void Login(const std::string& auth_provider, bool is_successful) = 0;
  virtual void RewardedVideoShow(const std::string& provider, const std::string& placement) = 0;
  virtual void TutorialBegin() = 0;
  virtual void TutorialEnd() = 0;
  virtual void TutorialSkip() = 0;
  virtual void ClaimBonus() = 0;
  virtual void InterstitialShow(const std::string& provider) = 0;
  virtual void InterstitialShowFailed(const std::string& reason) = 0;
  // `product_id` is "null" when no product is known.
  virtual void PurchaseSuccessful(const std::string& product_id) = 0;
  virtual void PurchaseFailed(const std::string& product_id, const std::string& reason) = 0;
  // `currency`: the bet currency's name, "Coins" or "Tickets".
  virtual void GameStart(int player_count, int bet, const std::string& currency,
                         const std::string& mode, int final_score, bool vs_friends) = 0;
  virtual void InGameDisconnect() = 0;
  virtual void OutOfGameDisconnect() = 0;
  virtual void PlayerNewLevel(int level) = 0;
};

}  // namespace core
