#pragma once
// The bet cards as the pregame presenter and the advert command see them: the data of one
// set-up and the operations on the cards. Frame loop only.
//
// The operations that take one card index do nothing for an index below 0 or not below the
// number of cards made so far.

#include <optional>
#include <string>
#include <vector>

#include "core/records/reward.h"
#include "engine/reactive/observable.h"
#include "matchmaking/views/request_button_state.h"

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

}  // namespace matchmaking
