#pragma once
// The pregame model: the player's choices for the next quick game or private game with
// friends (player count, mode, final score, bet), what the server offers (stakes, currency,
// final scores per mode, per-bet rewards, titles and logos, advert bets), the play-for-an-
// advert state and whether a room request is under way. Frame loop only.
//
// One instance lives as long as the lobby's shared models. The settings handler and the choice
// commands write it through IQuickGamePregame; screens read it through the reactive twin,
// whose properties give the current value to a new subscriber and then every change (an equal
// write is silent). Before the first settings are applied Variant is None, FinalScoresData is
// unset and BetOffers is empty: nothing that indexes BetOffers may run then (CurrentBetIndex
// reads -1 while settings are being applied).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/records/reward.h"
#include "core/timers/auto_starting_timer.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "engine/reactive/unit.h"
#include "matchmaking/models/connecting_state.h"
#include "matchmaking/models/final_score.h"
#include "matchmaking/models/game_variant.h"

namespace matchmaking {

using RewardList = std::vector<core::Reward>;
using FinalScoresByMode = std::map<std::string, std::vector<int>>;

// One bet card as the server offers it. The settings' lists are read by the card's index; a
// list shorter than the stakes leaves the later cards without that part.
struct BetOffer {
  int stake = 0;
  bool for_ads = false;              // playable for an advert instead of the stake
  std::optional<std::string> title;  // a localisation key below "quick_game/"
  std::optional<std::string> logo;   // a sprite name; "logo_0" for none
  RewardList server_rewards;         // as sent for four players, packs named "_s"
  RewardList rewards;                // scaled to the player count
};

// The write side.
class IQuickGamePregame : public virtual IConnectingState {
 public:
  virtual int PlayersCount() const = 0;
  virtual void SetPlayersCount(int count) = 0;
  virtual bool VsFriends() const = 0;
  virtual void SetVsFriends(bool vs_friends) = 0;
  virtual GameVariant Variant() const = 0;
  virtual void SetVariant(GameVariant variant) = 0;

  virtual int CurrentFinalScoreIndex() const = 0;
  virtual void SetCurrentFinalScoreIndex(int index) = 0;
  virtual engine::ReactiveCollection<std::shared_ptr<FinalScore>>& FinalScores() = 0;
  virtual std::vector<BetOffer>& BetOffers() = 0;
  virtual int CurrentBetIndex() const = 0;
  virtual void SetCurrentBetIndex(int index) = 0;
  virtual core::RewardType BetCurrency() const = 0;
  virtual void SetBetCurrency(core::RewardType currency) = 0;
  virtual const std::optional<FinalScoresByMode>& FinalScoresData() const = 0;
  virtual void SetFinalScoresData(std::optional<FinalScoresByMode> data) = 0;

  // Seconds until the next advert game; writing clamps below 0 to 0 and starts the one-second
  // countdown when positive.
  virtual int WatchAdCooldown() const = 0;
  virtual void SetWatchAdCooldown(int seconds) = 0;
  virtual bool WatchAdReady() const = 0;
  virtual void SetWatchAdReady(bool ready) = 0;
  virtual bool AvailablePlayForAd() const = 0;
  virtual void SetAvailablePlayForAd(bool available) = 0;

  virtual void OnUpdated() = 0;
  virtual void OnFinalScoresUpdated() = 0;
};

// The read side.
class IQuickGamePregameReactive {
 public:
  template <class T>
  using Property = engine::IReadOnlyReactiveProperty<T>;
  template <class T>
  using Collection = engine::IReadOnlyReactiveCollection<T>;

  virtual ~IQuickGamePregameReactive() = default;
  virtual const Property<int>& PlayersCountReactive() const = 0;
  virtual const Property<bool>& VsFriendsReactive() const = 0;
  virtual const Property<GameVariant>& VariantReactive() const = 0;
  virtual const Collection<std::shared_ptr<FinalScore>>& FinalScoresReactive() const = 0;
  virtual const Property<int>& CurrentBetIndexReactive() const = 0;
  virtual const Property<int>& CurrentFinalScoreIndexReactive() const = 0;
  virtual const std::vector<BetOffer>& BetOfferList() const = 0;
  virtual const Property<core::RewardType>& BetCurrencyReactive() const = 0;
  virtual const Property<bool>& IsConnectingReactive() const = 0;
  virtual const Property<int>& WatchAdCooldownReactive() const = 0;
  virtual const Property<bool>& WatchAdReadyReactive() const = 0;
  virtual const Property<bool>& AvailablePlayForAdReactive() const = 0;
  virtual engine::Observable<engine::Unit> Updated() const = 0;
  virtual engine::Observable<engine::Unit> FinalScoresUpdated() const = 0;
};

class QuickGamePregame final : public IQuickGamePregame, public IQuickGamePregameReactive {
 public:
  using Interfaces = std::tuple<IQuickGamePregame, IQuickGamePregameReactive, IConnectingState>;
  using Inject = engine::Inject<engine::FrameLoop>;
  // The loop drives the advert cooldown and must outlive the model.
  explicit QuickGamePregame(std::shared_ptr<engine::FrameLoop> loop);
  QuickGamePregame(const QuickGamePregame&) = delete;
  QuickGamePregame& operator=(const QuickGamePregame&) = delete;

  int PlayersCount() const override { return players_count_.Get(); }
  void SetPlayersCount(int count) override { players_count_.Set(count); }
  bool VsFriends() const override { return vs_friends_.Get(); }
  void SetVsFriends(bool vs_friends) override { vs_friends_.Set(vs_friends); }
  GameVariant Variant() const override { return variant_.Get(); }
  void SetVariant(GameVariant variant) override { variant_.Set(variant); }

  int CurrentFinalScoreIndex() const override { return current_final_score_index_.Get(); }
  void SetCurrentFinalScoreIndex(int index) override { current_final_score_index_.Set(index); }
  engine::ReactiveCollection<std::shared_ptr<FinalScore>>& FinalScores() override {
    return final_scores_;
  }
  std::vector<BetOffer>& BetOffers() override { return bet_offers_; }
  int CurrentBetIndex() const override { return current_bet_index_.Get(); }
  void SetCurrentBetIndex(int index) override { current_bet_index_.Set(index); }
  core::RewardType BetCurrency() const override { return bet_currency_.Get(); }
  void SetBetCurrency(core::RewardType currency) override { bet_currency_.Set(currency); }
  const std::optional<FinalScoresByMode>& FinalScoresData() const override {
    return final_scores_data_;
  }
  void SetFinalScoresData(std::optional<FinalScoresByMode> data) override {
    final_scores_data_ = std::move(data);
  }

  int WatchAdCooldown() const override { return watch_ad_cooldown_.TimeLeft(); }
  void SetWatchAdCooldown(int seconds) override { watch_ad_cooldown_.SetTimeLeft(seconds); }
  bool WatchAdReady() const override { return watch_ad_ready_.Get(); }
  void SetWatchAdReady(bool ready) override { watch_ad_ready_.Set(ready); }
  bool AvailablePlayForAd() const override { return available_play_for_ad_.Get(); }
  void SetAvailablePlayForAd(bool available) override { available_play_for_ad_.Set(available); }

  bool IsConnecting() const override { return is_connecting_.Get(); }
  void SetIsConnecting(bool connecting) override { is_connecting_.Set(connecting); }

  void OnUpdated() override { updated_.OnNext(engine::Unit{}); }
  void OnFinalScoresUpdated() override { final_scores_updated_.OnNext(engine::Unit{}); }

  const Property<int>& PlayersCountReactive() const override { return players_count_; }
  const Property<bool>& VsFriendsReactive() const override { return vs_friends_; }
  const Property<GameVariant>& VariantReactive() const override { return variant_; }
  const Collection<std::shared_ptr<FinalScore>>& FinalScoresReactive() const override {
    return final_scores_;
  }
  const Property<int>& CurrentBetIndexReactive() const override { return current_bet_index_; }
  const Property<int>& CurrentFinalScoreIndexReactive() const override {
    return current_final_score_index_;
  }
  const std::vector<BetOffer>& BetOfferList() const override { return bet_offers_; }
  const Property<core::RewardType>& BetCurrencyReactive() const override { return bet_currency_; }
  const Property<bool>& IsConnectingReactive() const override { return is_connecting_; }
  const Property<int>& WatchAdCooldownReactive() const override {
    return watch_ad_cooldown_.TimeLeftReactive();
  }
  const Property<bool>& WatchAdReadyReactive() const override { return watch_ad_ready_; }
  const Property<bool>& AvailablePlayForAdReactive() const override {
    return available_play_for_ad_;
  }
  engine::Observable<engine::Unit> Updated() const override { return updated_.AsObservable(); }
  engine::Observable<engine::Unit> FinalScoresUpdated() const override {
    return final_scores_updated_.AsObservable();
  }

 private:
  std::shared_ptr<engine::FrameLoop> loop_;
  engine::ReactiveProperty<int> players_count_{0};
  engine::ReactiveProperty<bool> vs_friends_{false};
  std::vector<BetOffer> bet_offers_;
  engine::ReactiveCollection<std::shared_ptr<FinalScore>> final_scores_;
  engine::ReactiveProperty<GameVariant> variant_{GameVariant::None};
  engine::ReactiveProperty<int> current_bet_index_{0};
  engine::ReactiveProperty<int> current_final_score_index_{0};
  engine::ReactiveProperty<core::RewardType> bet_currency_{core::RewardType::Coins};
  engine::ReactiveProperty<bool> is_connecting_{false};
  core::AutoStartingTimer watch_ad_cooldown_;
  engine::ReactiveProperty<bool> watch_ad_ready_{false};
  engine::ReactiveProperty<bool> available_play_for_ad_{false};
  engine::Subject<engine::Unit> updated_;
  engine::Subject<engine::Unit> final_scores_updated_;
  std::optional<FinalScoresByMode> final_scores_data_;
};

}  // namespace matchmaking
