/*
 * Fans analytics events out to a list of providers that share the core::IAnalyticEvents interface.
 * The event methods only name themselves and wrap their arguments in a lambda; ForEach does the
 * iteration and the error handling. Providers run synchronously in the order of providers_, so a
 * slow one delays those after it and the caller too.
 */
#include "store/analytics/analytic_events_aggregator.h"

#include "engine/log.h"

namespace store {

// The try block sits inside the loop, so one failing provider doesn't cost the others the event:
// with A, B and C in the list, a throw from A is logged and B and C are still called. An empty
// list makes the event a no-op. The event name serves only the log text.
void AnalyticEventsAggregator::ForEach(const char* event,
                                       const std::function<void(core::IAnalyticEvents&)>& call) {
  for (const auto& provider : providers_) {
    try {
      call(*provider);
    } catch (...) {
      engine::LogCurrentException(engine::log_channels::kStore,
                                  std::string("analytics event ") + event);
    }
  }
}

void AnalyticEventsAggregator::Login(const std::string& auth_provider, bool is_successful) {
  // Capturing by reference is enough because ForEach finishes before this method returns. If the
  // calls were ever queued, the arguments would have to be captured by value.
  ForEach("Login", [&](auto& p) { p.Login(auth_provider, is_successful); });
}
void AnalyticEventsAggregator::RewardedVideoShow(const std::string& provider,
                                                 const std::string& placement) {
  ForEach("RewardedVideoShow", [&](auto& p) { p.RewardedVideoShow(provider, placement); });
}
void AnalyticEventsAggregator::TutorialBegin() {
  ForEach("TutorialBegin", [](auto& p) { p.TutorialBegin(); });
}
void AnalyticEventsAggregator::TutorialEnd() {
  ForEach("TutorialEnd", [](auto& p) { p.TutorialEnd(); });
}
void AnalyticEventsAggregator::TutorialSkip() {
  ForEach("TutorialSkip", [](auto& p) { p.TutorialSkip(); });
}
void AnalyticEventsAggregator::ClaimBonus() {
  ForEach("ClaimBonus", [](auto& p) { p.ClaimBonus(); });
}
void AnalyticEventsAggregator::InterstitialShow(const std::string& provider) {
  ForEach("InterstitialShow", [&](auto& p) { p.InterstitialShow(provider); });
}
void AnalyticEventsAggregator::InterstitialShowFailed(const std::string& reason) {
  ForEach("InterstitialShowFailed", [&](auto& p) { p.InterstitialShowFailed(reason); });
}
void AnalyticEventsAggregator::PurchaseSuccessful(const std::string& product_id) {
  ForEach("PurchaseSuccessful", [&](auto& p) { p.PurchaseSuccessful(product_id); });
}
void AnalyticEventsAggregator::PurchaseFailed(const std::string& product_id,
                                              const std::string& reason) {
  ForEach("PurchaseFailed", [&](auto& p) { p.PurchaseFailed(product_id, reason); });
}
void AnalyticEventsAggregator::GameStart(int player_count, int bet, const std::string& currency,
                                         const std::string& mode, int final_score,
                                         bool vs_friends) {
  ForEach("GameStart", [&](auto& p) {
    p.GameStart(player_count, bet, currency, mode, final_score, vs_friends);
  });
}
void AnalyticEventsAggregator::InGameDisconnect() {
  ForEach("InGameDisconnect", [](auto& p) { p.InGameDisconnect(); });
}
void AnalyticEventsAggregator::OutOfGameDisconnect() {
  ForEach("OutOfGameDisconnect", [](auto& p) { p.OutOfGameDisconnect(); });
}
void AnalyticEventsAggregator::PlayerNewLevel(int level) {
  ForEach("PlayerNewLevel", [&](auto& p) { p.PlayerNewLevel(level); });
}

}  // namespace store
