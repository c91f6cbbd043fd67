#pragma once
// The bet cards of the pregame screen as passive views: the list makes cards from its template
// when asked and never destroys them; each card shows what it is given. Every text arrives
// translated and every number formatted. Frame loop only.

#include <optional>
#include <string>
#include <vector>

#include "matchmaking/views/request_button_state.h"

namespace matchmaking::views {

// One prize: its amount, formatted, and the address of its sprite.
struct BetRewardViewData {
  std::string value;
  std::string asset;

  friend bool operator==(const BetRewardViewData&, const BetRewardViewData&) = default;
};

// What one card shows. A missing prize or an empty logo address or chance-to-win list hides
// that part of the card.
struct BetCardViewData {
  std::string title;
  std::string logo_asset;
  std::optional<BetRewardViewData> xp;
  std::optional<BetRewardViewData> coins;
  std::vector<BetRewardViewData> chance_to_win;
  std::string fee_text;  // the stake, or the free-play text
  std::string chance_caption;
  std::string watch_ad_text;

  friend bool operator==(const BetCardViewData&, const BetCardViewData&) = default;
};

// Which entry part a card shows: the play button with the fee, or the advert entry.
enum class BetCardEntry { Fee, Advert };

class IBetCardView {
 public:
  virtual ~IBetCardView() = default;
  virtual void SetActive(bool active) = 0;
  virtual void Show(const BetCardViewData& data) = 0;
  virtual void SetEntry(BetCardEntry entry) = 0;
  // Advert entry: the watch-advert button when true, the countdown when false.
  virtual void SetEnterForAdButtonActive(bool active) = 0;
  // The countdown's text; empty shows nothing.
  virtual void SetAdCounterText(const std::string& text) = 0;
  virtual void SetPlayButtonState(RequestButtonState state) = 0;
  virtual void SetWatchAdButtonState(RequestButtonState state) = 0;
};

// The presses of the cards, by card index.
class IBetItemsViewDelegate {
 public:
  virtual ~IBetItemsViewDelegate() = default;
  virtual void OnBetPlayPressed(int index) = 0;
  virtual void OnBetWatchAdPressed(int index) = 0;
};

class IBetItemsView {
 public:
  virtual ~IBetItemsView() = default;
  // The delegate outlives the view's use of it; null detaches.
  virtual void SetDelegate(IBetItemsViewDelegate* delegate) = 0;
  // Makes one more card from the template after the others; the view owns it.
  virtual IBetCardView& AddCard() = 0;
  // Shows or hides the whole card list.
  virtual void SetActive(bool active) = 0;
};

}  // namespace matchmaking::views
