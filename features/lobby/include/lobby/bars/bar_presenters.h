#pragma once
// The presenters of "Lobby_Bars". Frame loop only; each subscribes in Initialize() and ends its
// subscriptions in Dispose().
//
// LobbyTopBarPresenter: the bar type shows the balances-only panel (BalancesOnly) or the
// collection tabs (Collection) and moves the fly-to-balance targets to the icons of the
// balances-only panel (BalancesOnly) or of the main panel (any other type); the four top-up
// buttons fire ShopSignal directly (not gated); tabs 1 to 4 fire the focus presets Tiles,
// Backgrounds, Stickers, Avatars and are shown while the older collection list has their
// category on; the balances are written into both panels at once, without animation.
// SetCategoryActivity makes every tab interactable but the one of that category;
// AnimateBalance counts the balances-only panel up to the new value.
//
// LobbyBottomBarPresenter: Main, Tournament and RoomCode show their strip, every other type
// none; the highlighted button follows the model (animated); the collection badge follows its
// counter; Home fires HomeSignal (not gated); Shop, Collection and Inventory run the gate's
// actions with the pressed button. Pressing share sends the code as the strip shows it.

#include <memory>

#include "collections/api/legacy_collections.h"
#include "core/feature_signals/bar_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/models/badges_info.h"
#include "core/models/player_global_data.h"
#include "core/presenters/disposable_presenter.h"
#include "core/records/reward.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "kit/overlay_animation/overlay_animation.h"
#include "lobby/actions/button_lobby_action.h"
#include "lobby/bars/bars.h"
#include "lobby/views/bars_view.h"

namespace lobby {

// The bars' fixed texts in the current language.
views::BarTexts BarTextsInLanguage();

class LobbyTopBarPresenter final : public core::DisposablePresenter,
                                   public engine::IInitializable,
                                   public views::ITopBarDelegate {
 public:
  using Inject = engine::Inject<views::ITopBarView, IBar, core::IReactivePlayerGlobalData,
                                collections::legacy::ICollectionsReactive,
                                core::overlay_animation::OverlayAnimationData, engine::SignalBus>;
  LobbyTopBarPresenter(std::shared_ptr<views::ITopBarView> view, std::shared_ptr<IBar> bar,
                       std::shared_ptr<core::IReactivePlayerGlobalData> player,
                       std::shared_ptr<collections::legacy::ICollectionsReactive> collections,
                       std::shared_ptr<core::overlay_animation::OverlayAnimationData> overlay,
                       std::shared_ptr<engine::SignalBus> signal_bus);

  void Initialize() override;
  void Dispose() override;
  void SetBarType(core::BarType type);
  void SetCategoryActivity(int category);
  void AnimateBalance(core::RewardType reward_type, int add_value, int new_value);

  void OnTopUpPressed() override;
  void OnCollectionTabPressed(int tab) override;

 private:
  std::shared_ptr<views::ITopBarView> view_;
  std::shared_ptr<IBar> bar_;
  std::shared_ptr<core::IReactivePlayerGlobalData> player_;
  std::shared_ptr<collections::legacy::ICollectionsReactive> collections_;
  std::shared_ptr<core::overlay_animation::OverlayAnimationData> overlay_;
};

class LobbyBottomBarPresenter final : public core::DisposablePresenter,
                                      public engine::IInitializable,
                                      public views::IBottomBarDelegate {
 public:
  using Inject = engine::Inject<IBottomBar, core::IReactiveBadgesInfo, views::IBottomBarView,
                                engine::SignalBus, ILobbyActions>;
  LobbyBottomBarPresenter(std::shared_ptr<IBottomBar> bar,
                          std::shared_ptr<core::IReactiveBadgesInfo> badges,
                          std::shared_ptr<views::IBottomBarView> view,
                          std::shared_ptr<engine::SignalBus> signal_bus,
                          std::shared_ptr<ILobbyActions> gate);

  void Initialize() override;
  void Dispose() override;
  void UpdateActiveButton(core::SetBottomBarButtonSignal::BottomBarButton button);

  void OnBottomButtonPressed(views::BottomButton button) override;
  void OnShareRoomCodePressed(const std::string& shown_code) override;

 private:
  std::shared_ptr<IBottomBar> bar_;
  std::shared_ptr<core::IReactiveBadgesInfo> badges_;
  std::shared_ptr<views::IBottomBarView> view_;
  std::shared_ptr<ILobbyActions> gate_;
  ButtonLobbyAction action_;
  core::HomeSignal home_;
  bool button_shown_ = false;
};

}  // namespace lobby
