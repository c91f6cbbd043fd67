#pragma once
// The pregame model: the player's choices for the next quick game or private game with
// friends (player count, mode, final score, bet), what the server offers (stakes, currency,
// final scores per mode, per-bet rewards, titles and logos, advert bets), the play-for-an-
// advert state and whether a room request is under way. Frame loop only.
//
// One instance lives as long as the lobby's shared models. The settings handler and the choice
// commands write it through IQuickGamePregame; screens read it through the reactive twin,
// whose properties give the current value to a new subscriber and then every change (an equal
// write is silent). Before the first settings are applied Mode is empty, FinalScoresData is
// unset and Bets is empty: nothing that indexes Bets may run then (CurrentBetIndex reads -1
// while settings are being applied).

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

namespace matchmaking {

using RewardList = std::vector<core::Reward>;
using FinalScoresByMode = std::map<std::string, std::vector<int>>;

// The write side.
class IQuickGamePregame : public virtual IConnectingState {
 public:
  virtual int PlayersCount() const = 0;
  virtual void SetPlayersCount(int count) = 0;
  virtual bool VsFriends() const = 0;
  virtual void SetVsFriends(bool vs_friends) = 0;
  virtual const std::string& Mode() const = 0;
  virtual void SetMode(std::string mode) = 0;

  virtual bool DrawModeIsSelected() const = 0;
  virtual void SetDrawModeIsSelected(bool selected) = 0;
  virtual bool AllFivesModeIsSelected() const = 0;
  virtual void SetAllFivesModeIsSelected(bool selected) = 0;
  virtual bool BlockModeIsSelected() const = 0;
  virtual void SetBlockModeIsSelected(bool selected) = 0;
  virtual bool KozelModeIsSelected() const = 0;
  virtual void SetKozelModeIsSelected(bool selected) = 0;
  virtual bool Pairs() const = 0;
  virtual void SetPairs(bool pairs) = 0;

  virtual int CurrentFinalScoreIndex() const = 0;
  virtual void SetCurrentFinalScoreIndex(int index) = 0;
  virtual engine::ReactiveCollection<std::shared_ptr<FinalScore>>& FinalScores() = 0;
  virtual engine::ReactiveCollection<int>& Bets() = 0;
  virtual std::vector<bool>& BetsForAds() = 0;
  virtual int CurrentBetIndex() const = 0;
  virtual void SetCurrentBetIndex(int index) = 0;
  virtual core::RewardType BetCurrency() const = 0;
  virtual void SetBetCurrency(core::RewardType currency) = 0;
  virtual const std::optional<FinalScoresByMode>& FinalScoresData() const = 0;
  virtual void SetFinalScoresData(std::optional<FinalScoresByMode> data) = 0;
  virtual std::vector<RewardList>& RewardsDataCache() = 0;
  virtual std::vector<RewardList>& RewardsData() = 0;
  virtual engine::ReactiveCollection<std::string>& BetTitles() = 0;
  virtual engine::ReactiveCollection<std::string>& BetLogo() = 0;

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
  virtual const Property<bool>& DrawModeIsSelectedReactive() const = 0;
  virtual const Property<bool>& AllFivesModeIsSelectedReactive() const = 0;
  virtual const Property<bool>& BlockModeIsSelectedReactive() const = 0;
  virtual const Property<bool>& KozelModeIsSelectedReactive() const = 0;
  virtual const Property<bool>& PairsReactive() const = 0;
  virtual const Collection<std::shared_ptr<FinalScore>>& FinalScoresReactive() const = 0;
  virtual const Property<int>& CurrentBetIndexReactive() const = 0;
  virtual const Property<int>& CurrentFinalScoreIndexReactive() const = 0;
  virtual const Collection<int>& BetsReactive() const = 0;
  virtual const std::vector<bool>& BetsForAdsList() const = 0;
  virtual const Property<core::RewardType>& BetCurrencyReactive() const = 0;
  virtual const Property<bool>& IsConnectingReactive() const = 0;
  virtual const std::vector<RewardList>& RewardsDataList() const = 0;
  virtual const std::vector<RewardList>& RewardsDataCacheList() const = 0;
  virtual const Collection<std::string>& BetTitlesReactive() const = 0;
  virtual const Collection<std::string>& BetLogoReactive() const = 0;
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
  const std::string& Mode() const override { return mode_; }
  void SetMode(std::string mode) override { mode_ = std::move(mode); }

  bool DrawModeIsSelected() const override { return draw_.Get(); }
  void SetDrawModeIsSelected(bool selected) override { draw_.Set(selected); }
  bool AllFivesModeIsSelected() const override { return all_fives_.Get(); }
  void SetAllFivesModeIsSelected(bool selected) override { all_fives_.Set(selected); }
  bool BlockModeIsSelected() const override { return block_.Get(); }
  void SetBlockModeIsSelected(bool selected) override { block_.Set(selected); }
  bool KozelModeIsSelected() const override { return kozel_.Get(); }
  void SetKozelModeIsSelected(bool selected) override { kozel_.Set(selected); }
  bool Pairs() const override { return pairs_.Get(); }
  void SetPairs(bool pairs) override { pairs_.Set(pairs); }

  int CurrentFinalScoreIndex() const override { return current_final_score_index_.Get(); }
  void SetCurrentFinalScoreIndex(int index) override { current_final_score_index_.Set(index); }
  engine::ReactiveCollection<std::shared_ptr<FinalScore>>& FinalScores() override {
    return final_scores_;
  }
  engine::ReactiveCollection<int>& Bets() override { return bets_; }
  std::vector<bool>& BetsForAds() override { return bets_for_ads_; }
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
  std::vector<RewardList>& RewardsDataCache() override { return rewards_data_cache_; }
  std::vector<RewardList>& RewardsData() override { return rewards_data_; }
  engine::ReactiveCollection<std::string>& BetTitles() override { return bet_titles_; }
  engine::ReactiveCollection<std::string>& BetLogo() override { return bet_logo_; }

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
  const Property<bool>& DrawModeIsSelectedReactive() const override { return draw_; }
  const Property<bool>& AllFivesModeIsSelectedReactive() const override { return all_fives_; }
  const Property<bool>& BlockModeIsSelectedReactive() const override { return block_; }
  const Property<bool>& KozelModeIsSelectedReactive() const override { return kozel_; }
  const Property<bool>& PairsReactive() const override { return pairs_; }
  const Collection<std::shared_ptr<FinalScore>>& FinalScoresReactive() const override {
    return final_scores_;
  }
  const Property<int>& CurrentBetIndexReactive() const override { return current_bet_index_; }
  const Property<int>& CurrentFinalScoreIndexReactive() const override {
    return current_final_score_index_;
  }
  const Collection<int>& BetsReactive() const override { return bets_; }
  const std::vector<bool>& BetsForAdsList() const override { return bets_for_ads_; }
  const Property<core::RewardType>& BetCurrencyReactive() const override { return bet_currency_; }
  const Property<bool>& IsConnectingReactive() const override { return is_connecting_; }
  const std::vector<RewardList>& RewardsDataList() const override { return rewards_data_; }
  const std::vector<RewardList>& RewardsDataCacheList() const override {
    return rewards_data_cache_;
  }
  const Collection<std::string>& BetTitlesReactive() const override { return bet_titles_; }
  const Collection<std::string>& BetLogoReactive() const override { return bet_logo_; }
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
  engine::ReactiveCollection<int> bets_;
  engine::ReactiveCollection<std::shared_ptr<FinalScore>> final_scores_;
  engine::ReactiveProperty<bool> draw_{false};
  engine::ReactiveProperty<bool> all_fives_{false};
  engine::ReactiveProperty<bool> block_{false};
  engine::ReactiveProperty<bool> kozel_{false};
  engine::ReactiveProperty<bool> pairs_{false};
  engine::ReactiveProperty<int> current_bet_index_{0};
  engine::ReactiveProperty<int> current_final_score_index_{0};
  engine::ReactiveProperty<core::RewardType> bet_currency_{core::RewardType::Coins};
  engine::ReactiveProperty<bool> is_connecting_{false};
  std::vector<RewardList> rewards_data_cache_;
  std::vector<RewardList> rewards_data_;
  std::vector<bool> bets_for_ads_;
  engine::ReactiveCollection<std::string> bet_titles_;
  engine::ReactiveCollection<std::string> bet_logo_;
  core::AutoStartingTimer watch_ad_cooldown_;
  engine::ReactiveProperty<bool> watch_ad_ready_{false};
  engine::ReactiveProperty<bool> available_play_for_ad_{false};
  engine::Subject<engine::Unit> updated_;
  engine::Subject<engine::Unit> final_scores_updated_;
  std::optional<FinalScoresByMode> final_scores_data_;
  std::string mode_;
};

}  // namespace matchmaking
