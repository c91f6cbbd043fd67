#pragma once
// The bet cards as the pregame presenter and the advert command see them, and their presenter
// over the passive card views. Frame loop only.
//
// Cards are made only when more are needed than exist and are never destroyed; surplus cards
// are hidden and their presses are ignored. The operations that take one card index do
// nothing for an index below 0 or not below the number of cards made so far.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/records/reward.h"
#include "engine/container.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"
#include "matchmaking/presenters/ad_counter_text.h"
#include "matchmaking/views/bet_items_view.h"

namespace matchmaking {

// Everything the cards show, indexed by bet. Lists shorter than `bets` leave that part of the
// later cards empty.
struct BetItemsSetup {
  std::vector<std::string> titles;  // translated
  std::vector<std::string> logos;   // sprite addresses; empty for none
  std::vector<std::optional<core::Reward>> xp;
  std::vector<std::optional<core::Reward>> coins;
  std::vector<std::vector<core::Reward>> rewards;  // chance to win
  std::vector<int> bets;
  std::vector<bool> bets_for_ads;
  bool available_play_for_ad = false;
};

class IBetItems {
 public:
  virtual ~IBetItems() = default;
  // The index of the card whose play / watch-advert button was pressed.
  virtual engine::Observable<int> Play() const = 0;
  virtual engine::Observable<int> WatchAd() const = 0;
  virtual void Setup(const BetItemsSetup& setup) = 0;
  virtual void SetActive(bool active) = 0;
  virtual void SetEnterForAdButtonActive(int index, bool state) = 0;
  virtual void SetEnterForAdActive(int index) = 0;
  virtual void SetEnterForFeeActive(int index) = 0;
  // The countdown of card `index` shows `seconds` (negative: empty).
  virtual void SetAdCounter(int index, int seconds) = 0;
  // Card `index` takes the state; every other card's play button goes to Idle.
  virtual void SetPlayButtonState(int index, views::RequestButtonState state) = 0;
  virtual void ResetButtonsState() = 0;
  virtual void SetWatchAdButtonState(views::RequestButtonState state) = 0;
};

class BetItemsPresenter final : public IBetItems, public views::IBetItemsViewDelegate {
 public:
  using Interfaces = std::tuple<IBetItems>;
  using Inject = engine::Inject<views::IBetItemsView>;
  explicit BetItemsPresenter(std::shared_ptr<views::IBetItemsView> view);
  ~BetItemsPresenter() override;
  BetItemsPresenter(const BetItemsPresenter&) = delete;
  BetItemsPresenter& operator=(const BetItemsPresenter&) = delete;

  engine::Observable<int> Play() const override { return play_.AsObservable(); }
  engine::Observable<int> WatchAd() const override { return watch_ad_.AsObservable(); }
  void Setup(const BetItemsSetup& setup) override;
  void SetActive(bool active) override { view_->SetActive(active); }
  void SetEnterForAdButtonActive(int index, bool state) override;
  void SetEnterForAdActive(int index) override;
  void SetEnterForFeeActive(int index) override;
  void SetAdCounter(int index, int seconds) override;
  void SetPlayButtonState(int index, views::RequestButtonState state) override;
  void ResetButtonsState() override;
  void SetWatchAdButtonState(views::RequestButtonState state) override;

  void OnBetPlayPressed(int index) override;
  void OnBetWatchAdPressed(int index) override;

  // The free-play text for a stake of 0 or less, else the stake.
  static std::string FeeText(int bet);

 private:
  views::IBetCardView* Card(int index);

  std::shared_ptr<views::IBetItemsView> view_;
  std::vector<views::IBetCardView*> cards_;
  int shown_ = 0;  // cards of the current set-up
  AdCounterText counter_text_;
  engine::Subject<int> play_;
  engine::Subject<int> watch_ad_;
};

}  // namespace matchmaking
