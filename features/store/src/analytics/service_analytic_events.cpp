/*
 * Translates game events into LogEvent calls on the analytics service. Each method picks an event
 * name and builds a list of key and value parameters, empty when the event carries no data. Names
 * come from two sets, S for AnalyticsServiceNames and C for AnalyticsConsts, and one event may mix
 * them: PurchaseFailed takes its item id key from S and its reason key from C. No state changes
 * here and no argument is checked, so an empty string is passed on as it is.
 */
#include "store/analytics/service_analytic_events.h"

#include "store/analytics/analytics_consts.h"

namespace store {

using C = AnalyticsConsts;
using S = AnalyticsServiceNames;

void ServiceAnalyticEvents::Login(const std::string& auth_provider, bool is_successful) {
  // Success and failure are two separate event names, not one event with a flag. The method
  // parameter is sent with both, so failures can still be split by provider.
  service_->LogEvent(is_successful ? S::EventLogin : C::LoginFailed,
                     {{S::ParameterMethod, auth_provider}});
}
void ServiceAnalyticEvents::RewardedVideoShow(const std::string& provider,
                                              const std::string& placement) {
  service_->LogEvent(C::RewaredVideoShow, {{C::AdProvider, provider}, {C::AdPlacement, placement}});
}
void ServiceAnalyticEvents::TutorialBegin() {
  service_->LogEvent(S::EventTutorialBegin, {});
}
void ServiceAnalyticEvents::TutorialEnd() {
  service_->LogEvent(S::EventTutorialComplete, {});
}
void ServiceAnalyticEvents::TutorialSkip() {
  service_->LogEvent(C::TutorialSkip, {});
}
void ServiceAnalyticEvents::ClaimBonus() {
  service_->LogEvent(C::ClaimBonus, {});
}
void ServiceAnalyticEvents::InterstitialShow(const std::string& provider) {
  service_->LogEvent(C::InterstitialShow, {{C::AdProvider, provider}});
}
void ServiceAnalyticEvents::InterstitialShowFailed(const std::string& reason) {
  service_->LogEvent(C::InterstitialFailed, {{C::FailureReason, reason}});
}
void ServiceAnalyticEvents::PurchaseSuccessful(const std::string& product_id) {
  service_->LogEvent(C::PurchaseSuccessful, {{S::ParameterItemId, product_id}});
}
void ServiceAnalyticEvents::PurchaseFailed(const std::string& product_id,
                                           const std::string& reason) {
  service_->LogEvent(C::PurchaseFailed,
                     {{S::ParameterItemId, product_id}, {C::FailureReason, reason}});
}
void ServiceAnalyticEvents::GameStart(int player_count, int bet, const std::string& currency,
                                      const std::string& mode, int final_score, bool vs_friends) {
  // Integers are widened to 64 bits, and braces make the compiler refuse a conversion that could
  // lose a value. The bool is sent as text: vs_friends = true arrives as "True", not as 1.
  service_->LogEvent(C::GameStart, {{C::PlayerCount, std::int64_t{player_count}},
                                    {C::Bet, std::int64_t{bet}},
                                    {C::Currency, currency},
                                    {C::GameMode, mode},
                                    {C::FinalScore, std::int64_t{final_score}},
                                    {C::VsFriend, std::string(vs_friends ? "True" : "False")}});
}
void ServiceAnalyticEvents::InGameDisconnect() {
  service_->LogEvent(C::InGameDisconnect, {});
}
void ServiceAnalyticEvents::OutOfGameDisconnect() {
  service_->LogEvent(C::OutOfGameDisconnect, {});
}
void ServiceAnalyticEvents::PlayerNewLevel(int level) {
  service_->LogEvent(S::EventLevelUp, {{S::ParameterLevel, std::int64_t{level}}});
}

}  // namespace store
