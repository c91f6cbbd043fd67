#pragma once
// A fake analytics interface that writes each call as one line, "Name(arg, arg)", so a test
// compares what a feature reported with a list of strings. Frame loop only.

#include <string>
#include <vector>

#include "core/analytics/analytic_events.h"

namespace core::testing {

class RecordingAnalyticEvents : public IAnalyticEvents {
 public:
  std::vector<std::string> calls;

  void Login(const std::string& auth_provider, bool is_successful) override {
    Add("Login(" + auth_provider + ", " + Bool(is_successful) + ")");
  }
  void RewardedVideoShow(const std::string& provider, const std::string& placement) override {
    Add("RewardedVideoShow(" + provider + ", " + placement + ")");
  }
  void TutorialBegin() override { Add("TutorialBegin()"); }
  void TutorialEnd() override { Add("TutorialEnd()"); }
  void TutorialSkip() override { Add("TutorialSkip()"); }
  void ClaimBonus() override { Add("ClaimBonus()"); }
  void InterstitialShow(const std::string& provider) override {
    Add("InterstitialShow(" + provider + ")");
  }
  void InterstitialShowFailed(const std::string& reason) override {
    Add("InterstitialShowFailed(" + reason + ")");
  }
  void PurchaseSuccessful(const std::string& product_id) override {
    Add("PurchaseSuccessful(" + product_id + ")");
  }
  void PurchaseFailed(const std::string& product_id, const std::string& reason) override {
    Add("PurchaseFailed(" + product_id + ", " + reason + ")");
  }
  void GameStart(int player_count, int bet, const std::string& currency, const std::string& mode,
                 int final_score, bool vs_friends) override {
    Add("GameStart(" + std::to_string(player_count) + ", " + std::to_string(bet) + ", " + currency +
        ", " + mode + ", " + std::to_string(final_score) + ", " + Bool(vs_friends) + ")");
  }
  void InGameDisconnect() override { Add("InGameDisconnect()"); }
  void OutOfGameDisconnect() override { Add("OutOfGameDisconnect()"); }
  void PlayerNewLevel(int level) override { Add("PlayerNewLevel(" + std::to_string(level) + ")"); }

 protected:
  // A subclass may throw here to stand for a failing provider.
  virtual void Add(std::string call) { calls.push_back(std::move(call)); }

 private:
  static std::string Bool(bool value) { return value ? "true" : "false"; }
};

}  // namespace core::testing
