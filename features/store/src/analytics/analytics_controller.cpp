/*
 * Waits until the analytics service reports ready, then sets the session timeout and forwards
 * player ids, except 0, as the user id; started_ keeps a second ready value from subscribing
 * again.
 */
#include "store/analytics/analytics_controller.h"

#include <string>

#include "store/analytics/analytics_consts.h"

namespace store {

void AnalyticsController::Initialize() {
  subscriptions_.Add(service_->Initialized().Value().Subscribe([this](const bool& ready) {
    if (ready && !started_) Start();
  }));
}

void AnalyticsController::Start() {
  started_ = true;
  subscriptions_.Add(player_->PlayerIdReactive().Value().Subscribe([this](const int& id) {
    if (id != 0) service_->SetUserId(std::to_string(id));
  }));
  service_->SetSessionTimeout(AnalyticsConsts::SessionTimeout);
}

}  // namespace store
