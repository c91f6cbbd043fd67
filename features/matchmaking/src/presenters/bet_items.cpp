/*
 * Fills the row of bet cards and turns presses on them into event streams. Setup takes parallel
 * lists indexed by bet, and the bets list decides how many cards are shown. Cards are created on
 * demand and kept for reuse, so cards_ can be longer than the visible row; shown_ holds the
 * visible count. The setters address one card by index and ignore an index that has none.
 */
#include "matchmaking/presenters/bet_items.h"

#include "core/localization/localization_manager.h"
#include "core/utils/number_text.h"

namespace matchmaking {

namespace {

template <class T>
const T* At(const std::vector<T>& list, std::size_t i) {
  // The lists may be shorter than the bets list. A null result lets Setup leave that part of the
  // card empty instead of reading past the end.
  return i < list.size() ? &list[i] : nullptr;
}

std::string Amount(int value) {
  return core::utils::NumberStringFormat::GetInstance().GetNumberStringFormat(value);
}

std::optional<views::BetRewardViewData> PrizeOf(const std::optional<core::Reward>* reward) {
  // There are two ways to have no prize: the list has no entry for this bet, or the entry is
  // empty.
  if (reward == nullptr || !*reward) return std::nullopt;
  return views::BetRewardViewData{Amount((*reward)->Value()), (*reward)->Name()};
}

}  // namespace

BetItemsPresenter::BetItemsPresenter(std::shared_ptr<views::IBetItemsView> view)
    : view_(std::move(view)) {
  view_->SetDelegate(this);
}

BetItemsPresenter::~BetItemsPresenter() {
  // The view is shared and may outlive this presenter, so it must not keep a pointer to it.
  view_->SetDelegate(nullptr);
}

std::string BetItemsPresenter::FeeText(int bet) {
  // Zero and negative bets are both shown as free play.
  if (bet <= 0) return core::LocalizationManager::GetTranslation("free_play_button");
  return Amount(bet);
}

views::IBetCardView* BetItemsPresenter::Card(int index) {
  // The limit is the number of cards created, not shown. After a setup with 5 bets and then one
  // with 3, index 4 still yields a hidden card.
  if (index < 0 || static_cast<std::size_t>(index) >= cards_.size()) return nullptr;
  return cards_[static_cast<std::size_t>(index)];
}

void BetItemsPresenter::Setup(const BetItemsSetup& setup) {
  // Only the missing cards are added. The stored pointers refer to cards the view handed out, and
  // surplus ones are hidden below, not removed.
  const std::size_t count = setup.bets.size();
  while (cards_.size() < count) cards_.push_back(&view_->AddCard());
  for (auto* card : cards_) card->SetActive(false);
  shown_ = static_cast<int>(count);

  for (std::size_t i = 0; i < count; ++i) {
    auto& card = *cards_[i];
    card.SetActive(true);
    // Built from scratch for each card, so nothing from the previous setup remains in a reused
    // one.
    views::BetCardViewData data;
    if (const auto* title = At(setup.titles, i)) data.title = *title;
    if (const auto* logo = At(setup.logos, i)) data.logo_asset = *logo;
    data.xp = PrizeOf(At(setup.xp, i));
    data.coins = PrizeOf(At(setup.coins, i));
    if (const auto* rewards = At(setup.rewards, i)) {
      for (const auto& reward : *rewards) {
        data.chance_to_win.push_back({Amount(reward.Value()), reward.Name()});
      }
    }
    data.fee_text = FeeText(setup.bets[i]);
    data.chance_caption = core::LocalizationManager::GetTranslation("quick_game/chance_to_win");
    data.watch_ad_text = core::LocalizationManager::GetTranslation("quick_game/watch_ad");
    card.Show(data);
    // A bets_for_ads list that is missing entries counts as false for them. A flagged bet shows
    // the advert entry until available_play_for_ad is set, and the fee entry from then on.
    const bool for_ad = i < setup.bets_for_ads.size() && setup.bets_for_ads[i];
    if (!for_ad || setup.available_play_for_ad) {
      card.SetEntry(views::BetCardEntry::Fee);
    } else {
      card.SetEntry(views::BetCardEntry::Advert);
      // A negative time formats to empty text, which removes a counter left over from the card's
      // earlier use.
      card.SetAdCounterText(counter_text_.Format(-1));
    }
  }
  ResetButtonsState();
}

void BetItemsPresenter::SetEnterForAdButtonActive(int index, bool state) {
  if (auto* card = Card(index)) card->SetEnterForAdButtonActive(state);
}

void BetItemsPresenter::SetEnterForAdActive(int index) {
  if (auto* card = Card(index)) card->SetEntry(views::BetCardEntry::Advert);
}

void BetItemsPresenter::SetEnterForFeeActive(int index) {
  if (auto* card = Card(index)) card->SetEntry(views::BetCardEntry::Fee);
}

void BetItemsPresenter::SetAdCounter(int index, int seconds) {
  if (auto* card = Card(index)) card->SetAdCounterText(counter_text_.Format(seconds));
}

void BetItemsPresenter::SetPlayButtonState(int index, views::RequestButtonState state) {
  // An index without a card changes nothing, not even the other buttons. Otherwise the rest go to
  // Idle: with three cards, Requesting on index 1 gives Idle, Requesting, Idle.
  if (Card(index) == nullptr) return;
  for (std::size_t i = 0; i < cards_.size(); ++i) {
    cards_[i]->SetPlayButtonState(static_cast<int>(i) == index ? state
                                                               : views::RequestButtonState::Idle);
  }
}

void BetItemsPresenter::ResetButtonsState() {
  for (auto* card : cards_) {
    card->SetPlayButtonState(views::RequestButtonState::Idle);
    card->SetWatchAdButtonState(views::RequestButtonState::Idle);
  }
}

void BetItemsPresenter::SetWatchAdButtonState(views::RequestButtonState state) {
  for (auto* card : cards_) card->SetWatchAdButtonState(state);
}

void BetItemsPresenter::OnBetPlayPressed(int index) {
  // Presses are checked against shown_ and not the card count, so a hidden card cannot start a
  // play.
  if (index >= 0 && index < shown_) play_.OnNext(index);
}

void BetItemsPresenter::OnBetWatchAdPressed(int index) {
  if (index >= 0 && index < shown_) watch_ad_.OnNext(index);
}

}  // namespace matchmaking
