#pragma once
// The analytics vocabulary: the session time-out and the event and parameter names the
// analytics service receives. They are a wire format: never rename them.

#include <chrono>

namespace store {

struct AnalyticsConsts {
  static constexpr std::chrono::seconds SessionTimeout{90};

  // Events.
  static constexpr const char* ClaimBonus = "claim_bonus";
  static constexpr const char* InGameDisconnect = "in_game_disconnect";
  static constexpr const char* OutOfGameDisconnect = "out_of_game_disconnect";
  static constexpr const char* InterstitialShow = "interstitial_show";
  static constexpr const char* InterstitialFailed = "interstitial_failed";
  static constexpr const char* PurchaseFailed = "purchase_failed";
  static constexpr const char* PurchaseSuccessful = "purchase_successful";
  static constexpr const char* RewaredVideoShow = "rewarded_video_show";
  static constexpr const char* TutorialSkip = "tutorial_skip";
  static constexpr const char* GameStart = "game_start";
  static constexpr const char* LoginFailed = "login_failed";
  // Kept for the vocabulary; the service's own events stand for these three.
  static constexpr const char* TutorialBegin = "tutorial_begin";
  static constexpr const char* LoginSuccessful = "login_successful";
  static constexpr const char* PlayerNewLevel = "player_new_level";
  static constexpr const char* OpenChest = "open_chest";
  static constexpr const char* QueueChest = "queue_chest";

  // Parameters.
  static constexpr const char* AdProvider = "ad_provider";
  static constexpr const char* AdPlacement = "ad_placement";
  static constexpr const char* FailureReason = "failure_reason";
  static constexpr const char* Currency = "currency";
  static constexpr const char* Bet = "bet";
  static constexpr const char* VsFriend = "vs_friend";
  static constexpr const char* FinalScore = "final_score";
  static constexpr const char* GameMode = "game_mode";
  static constexpr const char* PlayerCount = "player_count";
  static constexpr const char* ChestType = "chest_type";
};

}  // namespace store
