/*
 * Keeps the lobby's top and bottom bars in step with shared models and turns their presses into
 * signals or gate actions. Both presenters register as their view's delegate and subscribe in
 * Initialize(); model values then flow to the view, while presses come back through the delegate
 * methods. Dispose() detaches the delegate before the base class does its own disposal.
 */
#include "lobby/bars/bar_presenters.h"

#include <utility>

#include "core/feature_signals/effect_signals.h"
#include "core/localization/localization_manager.h"

namespace lobby {
namespace {

using core::BarType;
using views::BalancePanel;
using views::Currency;
using Category = core::FocusOnCategorySignal::Type;

// Tab 1 to 4 and the category each stands for.
constexpr Category kTabCategories[] = {Category::Tiles, Category::Backgrounds, Category::Stickers,
                                       Category::Avatars};

}  // namespace

LobbyTopBarPresenter::LobbyTopBarPresenter(
    std::shared_ptr<views::ITopBarView> view, std::shared_ptr<IBar> bar,
    std::shared_ptr<core::IReactivePlayerGlobalData> player,
    std::shared_ptr<collections::legacy::ICollectionsReactive> collections,
    std::shared_ptr<core::overlay_animation::OverlayAnimationData> overlay,
    std::shared_ptr<engine::SignalBus> signal_bus)
    : core::DisposablePresenter(std::move(signal_bus)),
      view_(std::move(view)),
      bar_(std::move(bar)),
      player_(std::move(player)),
      collections_(std::move(collections)),
      overlay_(std::move(overlay)) {}

// The braces fill the fields by position, so the order here must match the declaration of
// BarTexts. The tab captions follow tabs 1 to 4 as kTabCategories does, which makes
// lobby/tab_tables the caption of the Backgrounds tab.
views::BarTexts BarTextsInLanguage() {
  auto t = [](std::string_view term) { return core::LocalizationManager::GetTranslation(term); };
  return {t("lobby/more_coins"),
          t("lobby/more_tickets"),
          {t("lobby/tab_tiles"), t("lobby/tab_tables"), t("lobby/tab_stickers"),
           t("lobby/tab_avatars")},
          {t("lobby/nav_home"), t("lobby/nav_shop"), t("lobby/nav_collection"),
           t("lobby/nav_inventory")},
          t("lobby/tournament"),
          t("lobby/share")};
}

void LobbyTopBarPresenter::Initialize() {
  view_->SetDelegate(this);
  view_->SetTexts(BarTextsInLanguage());
  // Goes through SetBarType() rather than straight to the view, because the overlay's target
  // positions must change with the type.
  disposables_.Add(
      bar_->TypeReactive().Value().Subscribe([this](const BarType& type) { SetBarType(type); }));
  // Listed in tab order, since the loop reads entry tab - 1: tab 3 follows the stickers flag at
  // index 2. The array is needed just while subscribing; the callbacks copy the tab number.
  const engine::IReadOnlyReactiveProperty<bool>* tabs[] = {
      &collections_->IsTilesCategoryActiveReactive(),
      &collections_->IsBackgroundsCategoryActiveReactive(),
      &collections_->IsStickersCategoryActiveReactive(),
      &collections_->IsAvatarsCategoryActiveReactive()};
  for (int tab = 1; tab <= 4; ++tab) {
    disposables_.Add(tabs[tab - 1]->Value().Subscribe(
        [this, tab](const bool& shown) { view_->SetCollectionTabShown(tab, shown); }));
  }
  // Builds the subscriber for one currency. Both panels get the value without animation, so
  // whichever one the bar type shows has the current balance. The inner lambda copies currency
  // because the outer parameter is gone by the time a value arrives.
  auto write = [this](Currency currency) {
    return [this, currency](const int& value) {
      view_->SetBalance(BalancePanel::Main, currency, value, false);
      view_->SetBalance(BalancePanel::BalancesOnly, currency, value, false);
    };
  };
  disposables_.Add(player_->CoinsBalanceReactive().Value().Subscribe(write(Currency::Coins)));
  disposables_.Add(player_->TicketsBalanceReactive().Value().Subscribe(write(Currency::Tickets)));
}

void LobbyTopBarPresenter::Dispose() {
  // The view was given a plain pointer to this presenter, so it has to be cleared while the
  // presenter still exists.
  view_->SetDelegate(nullptr);
  core::DisposablePresenter::Dispose();
}

void LobbyTopBarPresenter::SetBarType(BarType type) {
  view_->SetBarType(type);
  // BalancesOnly has its own icons; the other types share the Main panel. The overlay's final
  // positions for coins and tickets are taken from the panel in use.
  const BalancePanel panel =
      type == BarType::BalancesOnly ? BalancePanel::BalancesOnly : BalancePanel::Main;
  overlay_->CoinsFinalPosition = view_->IconPosition(panel, Currency::Coins);
  overlay_->TicketsFinalPosition = view_->IconPosition(panel, Currency::Tickets);
}

// Disables the tab of the given category and enables the others: with the value of
// Category::Stickers, tab 3 is disabled and tabs 1, 2 and 4 are enabled. A number that matches no
// tab enables all four.
void LobbyTopBarPresenter::SetCategoryActivity(int category) {
  for (int tab = 1; tab <= 4; ++tab) {
    view_->SetCollectionTabInteractable(tab, static_cast<int>(kTabCategories[tab - 1]) != category);
  }
}

// Animates the BalancesOnly panel alone; the Main panel gets its figures from the balance
// subscriptions. The middle argument is ignored, and a reward type other than Tickets is written
// to the coins.
void LobbyTopBarPresenter::AnimateBalance(core::RewardType reward_type, int, int new_value) {
  const Currency currency =
      reward_type == core::RewardType::Tickets ? Currency::Tickets : Currency::Coins;
  view_->SetBalance(BalancePanel::BalancesOnly, currency, new_value, true);
}

void LobbyTopBarPresenter::OnTopUpPressed() {
  signal_bus_->Fire(core::ShopSignal{});
}

// The cases must agree with kTabCategories, or a press would focus a different category from the
// one SetCategoryActivity() marks. A number outside 1 to 4 does nothing.
void LobbyTopBarPresenter::OnCollectionTabPressed(int tab) {
  switch (tab) {
    case 1:
      signal_bus_->Fire(core::FocusOnCategorySignal::FocusOnTiles());
      break;
    case 2:
      signal_bus_->Fire(core::FocusOnCategorySignal::FocusOnBackgrounds());
      break;
    case 3:
      signal_bus_->Fire(core::FocusOnCategorySignal::FocusOnStickers());
      break;
    case 4:
      signal_bus_->Fire(core::FocusOnCategorySignal::FocusOnAvatars());
      break;
    default:
      break;
  }
}

// Members are initialised in declaration order, so gate_ must be declared before action_: gate_
// copies the parameter and action_ then moves from it.
LobbyBottomBarPresenter::LobbyBottomBarPresenter(std::shared_ptr<IBottomBar> bar,
                                                 std::shared_ptr<core::IReactiveBadgesInfo> badges,
                                                 std::shared_ptr<views::IBottomBarView> view,
                                                 std::shared_ptr<engine::SignalBus> signal_bus,
                                                 std::shared_ptr<ILobbyActions> gate)
    : core::DisposablePresenter(std::move(signal_bus)),
      bar_(std::move(bar)),
      badges_(std::move(badges)),
      view_(std::move(view)),
      gate_(gate),
      action_(std::move(gate)) {}

void LobbyBottomBarPresenter::Initialize() {
  view_->SetDelegate(this);
  disposables_.Add(bar_->TypeReactive().Value().Subscribe(
      [this](const BarType& type) { view_->SetBarType(type); }));
  // The first value is the state the bar starts in, not a switch: no animation.
  button_shown_ = false;
  disposables_.Add(
      bar_->ActiveButtonReactive().Value().Subscribe([this](const IBottomBar::Button& button) {
        // If the bar starts on Home and then goes to Shop, Home is set with false and Shop with
        // true, so just the second change animates.
        view_->SetActiveButton(button, button_shown_);
        button_shown_ = true;
      }));
  disposables_.Add(badges_->CollectionBadgeReactive().Value().Subscribe(
      [this](const int& count) { view_->SetCollectionBadge(count); }));
  // The signal is optional: on a bus that does not declare it, the bar works without room code
  // updates.
  if (signal_bus_->IsDeclared<core::SetBottomBarRoomCodeSignal>()) {
    SubscribeToSignal<core::SetBottomBarRoomCodeSignal>(
        [this](core::SetBottomBarRoomCodeSignal& signal) { view_->SetRoomCode(signal.code); });
  }
}

void LobbyBottomBarPresenter::Dispose() {
  view_->SetDelegate(nullptr);
  core::DisposablePresenter::Dispose();
}

// Changes the model and leaves the view to the subscription made in Initialize(), so the button
// has one source of truth.
void LobbyBottomBarPresenter::UpdateActiveButton(
    core::SetBottomBarButtonSignal::BottomBarButton button) {
  bar_->SetActiveButton(button);
}

void LobbyBottomBarPresenter::OnBottomButtonPressed(views::BottomButton button) {
  // The callbacks below capture this shared copy instead of the presenter, so they keep the gate
  // alive and do not depend on the presenter's lifetime.
  auto gate = gate_;
  switch (button) {
    case views::BottomButton::Home:
      // Home bypasses the gate and fires its signal directly. The other three buttons go through
      // action_ and the gate, which refuses them with a cancelled task while another action holds
      // it.
      signal_bus_->Fire(home_);
      break;
    case views::BottomButton::Shop:
      action_.ExecuteAction<void>(view_->Button(button),
                                  [gate](engine::CancellationToken t) { return gate->Shop(t); });
      break;
    case views::BottomButton::Collection:
      action_.ExecuteAction<void>(view_->Button(button), [gate](engine::CancellationToken t) {
        return gate->Collections(t);
      });
      break;
    case views::BottomButton::Inventory:
      action_.ExecuteAction<void>(view_->Button(button), [gate](engine::CancellationToken t) {
        return gate->Inventory(t);
      });
      break;
  }
}

void LobbyBottomBarPresenter::OnShareRoomCodePressed(const std::string& shown_code) {
  // Sends the code the view passed in; the presenter keeps no copy of its own.
  signal_bus_->Fire(core::ShareRoomCodeSignal{shown_code});
}

}  // namespace lobby
