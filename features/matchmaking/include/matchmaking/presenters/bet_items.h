#pragma once
// The presenter of the bet cards over their passive views. Frame loop only.
//
// Cards are made only when more are needed than exist and are never destroyed; surplus cards
// are hidden and their presses are ignored.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/records/reward.h"
#include "engine/container.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"
#include "matchmaking/bet_cards/bet_items.h"
#include "matchmaking/presenters/ad_counter_text.h"
#include "matchmaking/views/bet_items_view.h"

namespace matchmaking {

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
