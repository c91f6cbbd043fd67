/*
 * Connects the quick game screen to the pregame state in both directions. Initialize subscribes to
 * the pregame's reactive values and pushes changes to the view and the bet cards. Input handlers
 * mostly do not change state themselves: they fire signals, after which the presenter reads the
 * pregame again to refresh the screen. Handlers work only between Initialize and Dispose, guarded
 * by active_, and the subscriptions are collected in disposables_.
 */
#include "matchmaking/presenters/quick_game_presenter.h"

#include "core/feature_signals/bar_signals.h"
#include "core/feature_signals/friends_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/localization/localization_manager.h"

namespace matchmaking {

using core::LocalizationManager;
using views::RequestButtonState;

// setup_bets_items_ is built from the dereferenced members, so pregame_ and bet_items_ must be
// declared before it and must not be null.
QuickGamePresenter::QuickGamePresenter(std::shared_ptr<IQuickGamePregameReactive> pregame,
                                       std::shared_ptr<views::IQuickGameView> view,
                                       std::shared_ptr<IBetItems> bet_items,
                                       std::shared_ptr<engine::SignalBus> signal_bus,
                                       std::shared_ptr<UpdateRewardsCommand> update_rewards)
    : DisposablePresenter(std::move(signal_bus)),
      pregame_(std::move(pregame)),
      view_(std::move(view)),
      bet_items_(std::move(bet_items)),
      update_rewards_(std::move(update_rewards)),
      setup_bets_items_(*pregame_, *bet_items_) {
  view_->SetDelegate(this);
}

QuickGamePresenter::~QuickGamePresenter() {
  // The view is shared and may live longer than the presenter, so its delegate is cleared here.
  view_->SetDelegate(nullptr);
}

template <class T>
void QuickGamePresenter::Watch(const engine::IReadOnlyReactiveProperty<T>& property,
                               std::function<void(T)> f) {
  // The subscription goes into disposables_ because the callbacks passed in capture this.
  disposables_.Add(property.Value().Subscribe([f = std::move(f)](const T& value) { f(value); }));
}

void QuickGamePresenter::Initialize() {
  active_ = true;
  const auto text = [](std::string_view term) { return LocalizationManager::GetTranslation(term); };
  view_->SetTexts({.title = text("quick_game/title"),
                   .draw = text("draw"),
                   .block = text("block"),
                   .muggins = text("muggins"),
                   .two_players = text("2_players"),
                   .four_players = text("4_players"),
                   .kozel_each = text("4_players"),
                   .kozel_partners = text("quick_game/kozel_partners"),
                   .play_vs_friends = text("quick_game/play_vs_friends")});
  disposables_.Add(pregame_->Updated().Subscribe(
      [this](const engine::Unit&) { setup_bets_items_.UpdateBets(); }));
  Watch<int>(pregame_->PlayersCountReactive(), [this](int) {
    // Rewards are updated before the bets, so the cards are set up after the reward command has
    // run for the new player count.
    update_rewards_->Execute();
    setup_bets_items_.UpdateBets();
    UpdateModePreset();
  });
  Watch<bool>(pregame_->VsFriendsReactive(), [this](bool) { UpdateModePreset(); });
  Watch<GameVariant>(pregame_->VariantReactive(),
                     [this](GameVariant variant) { ShowVariant(variant); });
  Watch<bool>(pregame_->IsConnectingReactive(), [this](bool connecting) {
    UpdateButtonsState(connecting);
    view_->SetSetupInteractive(!connecting);
  });
  // The ad-related state below is applied to card 0 alone, whichever bets are shown.
  Watch<int>(pregame_->WatchAdCooldownReactive(),
             [this](int seconds) { OnWatchAdCooldown(seconds); });
  Watch<bool>(pregame_->WatchAdReadyReactive(),
              [this](bool ready) { bet_items_->SetEnterForAdButtonActive(0, ready); });
  Watch<bool>(pregame_->AvailablePlayForAdReactive(), [this](bool available) {
    if (available) {
      bet_items_->SetEnterForFeeActive(0);
    } else {
      bet_items_->SetEnterForAdActive(0);
    }
  });
  // The new options are handed over first, then the list is closed and the header refreshed from
  // the current selection.
  disposables_.Add(pregame_->FinalScoresUpdated().Subscribe([this](const engine::Unit&) {
    OnFinalScoresUpdated();
    HideFloatScoreView();
  }));

  disposables_.Add(bet_items_->Play().Subscribe([this](const int& index) {
    // The bet is announced before the play signal, so whoever handles the play can already rely on
    // the chosen bet.
    set_bet_.index = index;
    signal_bus_->Fire(set_bet_);
    signal_bus_->Fire<core::BottomBarPlaySignal>();
  }));
  disposables_.Add(bet_items_->WatchAd().Subscribe(
      [this](const int&) { signal_bus_->Fire(show_rewarded_ad_); }));
}

void QuickGamePresenter::Dispose() {
  // From here on the view's handlers return at once, even though the view still holds this
  // presenter as its delegate.
  active_ = false;
  DisposablePresenter::Dispose();
}

void QuickGamePresenter::OnWatchAdCooldown(int seconds) {
  bet_items_->SetAdCounter(0, seconds);
  // When the cooldown has run out and play for an ad is still unavailable, an update is requested.
  // A cooldown ending while play is available needs none.
  if (seconds <= 0 && !pregame_->AvailablePlayForAdReactive().Get()) {
    signal_bus_->Fire(update_play_for_ad_);
  }
}

void QuickGamePresenter::UpdateModePreset() {
  // Reads the current values and not the one that triggered the call, so callers may use it after
  // any change of variant, player count or friends mode.
  const auto variant = pregame_->VariantReactive().Get();
  SetPairsMode(variant == GameVariant::KozelPairs);
  SelectKozelMode(IsKozel(variant));

  const int players = pregame_->PlayersCountReactive().Get();
  const bool vs_friends = pregame_->VsFriendsReactive().Get();
  // For other counts the two options keep their last state.
  if (players == 2 || players == 4) {
    views::PlayersCountViewData options;
    const bool two = players == 2;
    if (vs_friends) {
      // A private game shows its count but cannot change it here.
      options.two = {two, false};
      options.four = {!two, false};
    } else {
      // Both counts are shown, but the current one cannot be pressed again: with 2 players, two
      // gets {true, false} and four gets {true, true}.
      options.two = {true, !two};
      options.four = {true, two};
    }
    view_->SetPlayersCountOptions(options);
  }
  // The bet cards and the play with friends button exclude each other.
  bet_items_->SetActive(!vs_friends);
  view_->SetPlayVsFriendsVisible(vs_friends);
}

// Each tile and the kozel panel are told only when their own part of the variant changes.
void QuickGamePresenter::ShowVariant(GameVariant variant) {
  const auto shown = shown_variant_;
  shown_variant_ = variant;
  // A part is a yes or no question about the variant. On the first call nothing has been shown
  // yet, so all parts count as changed. Going from Draw to Block then updates just those two
  // tiles.
  const auto changed = [&](auto part) { return !shown || part(*shown) != part(variant); };
  using Tile = views::GameModeTile;
  for (const auto& [tile, of] :
       {std::pair{Tile::Draw, GameVariant::Draw}, std::pair{Tile::Block, GameVariant::Block},
        std::pair{Tile::AllFive, GameVariant::AllFives}}) {
    // The value is copied through an initialiser because of is a structured binding, which C++17
    // lambdas cannot capture directly.
    const auto is = [of = of](GameVariant v) { return v == of; };
    if (changed(is)) view_->SetModeActive(tile, is(variant));
  }
  if (changed(IsKozel)) SelectKozelMode(IsKozel(variant));
  const auto pairs = [](GameVariant v) { return v == GameVariant::KozelPairs; };
  if (changed(pairs)) SetPairsMode(pairs(variant));
}

void QuickGamePresenter::SetPairsMode(bool pairs) {
  view_->SetKozelChoice(pairs ? 1 : 0);
  std::string text = LocalizationManager::GetTranslation("kozel");
  // The kind of kozel is spelled out only for four players. In pairs mode the tile reads kozel
  // with the partners text in brackets on a second line, otherwise with the four players text.
  if (pregame_->PlayersCountReactive().Get() == 4) {
    text += " \n(" + LocalizationManager::GetTranslation(pairs ? "partners" : "4_players") + ")";
  }
  view_->SetKozelTileText(text);
}

void QuickGamePresenter::SelectKozelMode(bool selected) {
  view_->SetModeActive(views::GameModeTile::Kozel, selected);
  const bool four = pregame_->PlayersCountReactive().Get() == 4;
  // The panel and its touch catcher need both kozel and four players, while the settings button
  // depends on the player count alone.
  view_->ShowKozelPanel(selected && four, true);
  view_->SetKozelSettingsButtonVisible(four);
  view_->SetKozelTouchCatcherActive(selected && four);
}

void QuickGamePresenter::UpdateButtonsState(bool requesting) {
  const auto state = requesting ? RequestButtonState::Requesting : RequestButtonState::Idle;
  view_->SetPlayVsFriendsState(state);
  // Addresses the card of the current bet. The bet items set the other play buttons to Idle in the
  // same call.
  bet_items_->SetPlayButtonState(pregame_->CurrentBetIndexReactive().Get(), state);
}

void QuickGamePresenter::OnFinalScoresUpdated() {
  std::vector<views::FinalScoreOptionViewData> options;
  for (const auto& score : pregame_->FinalScoresReactive()) {
    options.push_back({score->Index(), score->Value()});
  }
  // Kept so that a press on the header can tell whether there is a list to open.
  option_count_ = options.size();
  view_->SetFinalScoreOptions(options);
}

void QuickGamePresenter::HideFloatScoreView() {
  // Zero stands for no selection, so a selected score whose value is 0 also shows the general
  // title.
  int value = 0;
  for (const auto& score : pregame_->FinalScoresReactive()) {
    if (score->IsSelected()) {
      value = score->Value();
      break;
    }
  }
  view_->SetFinalScoreHeader(value != 0 ? std::to_string(value)
                                        : LocalizationManager::GetTranslation(kFinalScoreTitle));
  view_->HideFinalScoreList();
  list_open_ = false;
}

void QuickGamePresenter::SelectFinalScore(int index) {
  select_final_score_.index = index;
  // The signal goes first, because HideFloatScoreView reads the selection back from the pregame to
  // write the header.
  signal_bus_->Fire(select_final_score_);
  HideFloatScoreView();
}

void QuickGamePresenter::SelectMode(SelectModeSignal& signal) {
  // The mode is fired before the preset is refreshed, since UpdateModePreset takes the variant
  // from the pregame. The final score then goes back to option 0.
  signal_bus_->Fire(signal);
  UpdateModePreset();
  SelectFinalScore(0);
}

void QuickGamePresenter::OnModeTilePressed(views::GameModeTile tile) {
  if (!active_) return;
  switch (tile) {
    case views::GameModeTile::Draw:
      SelectMode(draw_);
      break;
    case views::GameModeTile::AllFive:
      SelectMode(all_fives_);
      break;
    case views::GameModeTile::Block:
      SelectMode(block_);
      break;
    case views::GameModeTile::Kozel:
      SelectMode(kozel_);
      break;
  }
}

void QuickGamePresenter::OnPlayersCountPressed(int count) {
  if (!active_) return;
  // Counts other than 2 and 4 fire nothing.
  if (count == 2) signal_bus_->Fire(two_players_count_);
  if (count == 4) signal_bus_->Fire(four_players_count_);
}

void QuickGamePresenter::OnFinalScoreHeaderPressed() {
  if (!active_) return;
  // The header acts as a toggle. Closing restores the selected score in the header, while opening
  // replaces it with the general title.
  if (list_open_) {
    HideFloatScoreView();
    return;
  }
  view_->SetFinalScoreHeader(LocalizationManager::GetTranslation(kFinalScoreTitle));
  view_->ShowFinalScoreList();
  // A list without options does not open.
  list_open_ = option_count_ > 0;
}

void QuickGamePresenter::OnFinalScoreOptionPressed(int index) {
  if (!active_) return;
  SelectFinalScore(index);
}

void QuickGamePresenter::OnKozelChoicePressed(int choice) {
  if (!active_) return;
  // Choice 1 means partners, matching the value SetPairsMode gives to the view. Anything else
  // selects the game of four separate players, and the panel closes either way.
  signal_bus_->Fire(choice == 1 ? partners_ : four_players_);
  view_->ShowKozelPanel(false, true);
}

void QuickGamePresenter::OnKozelSettingsPressed() {
  if (!active_) return;
  view_->ShowKozelPanel(true, true);
}

void QuickGamePresenter::OnBackPressed() {
  if (!active_) return;
  signal_bus_->Fire<core::HomeSignal>();
  signal_bus_->Fire<core::CancelChallengeFriendSignal>();
}

void QuickGamePresenter::OnPlayVsFriendsPressed() {
  if (!active_) return;
  // No bet is sent here, unlike a press on a bet card, which announces its bet before this same
  // signal.
  signal_bus_->Fire<core::BottomBarPlaySignal>();
}

}  // namespace matchmaking
