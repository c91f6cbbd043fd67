#pragma once
// The player-count popup's presenter. Frame loop only.
//
// Initialize(): the texts; the close button fires a back press (the popup's close command acts
// on it); the count buttons fire ChoosePlayerCountSignal; the four-player lock shows exactly
// while the player has neither the permission nor VIP time, re-evaluated on every change of
// either; the join button goes back to Idle at each activation and deactivation of the popup
// and on every failed room task.
//
// The code field: a complete six-digit code puts the join button into Requesting, empties and
// unfocuses the field and fires JoinByCodeSignal; a refused text empties the field and shows
// why; a code still being typed does nothing. The join button empties and focuses the field.

#include <memory>

#include "core/models/player_global_data.h"
#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "matchmaking/views/private_game_views.h"

namespace matchmaking {

class ChoosePlayerCountPresenter final : public core::DisposablePresenter,
                                         public engine::IInitializable,
                                         public views::IChoosePlayerCountViewDelegate {
 public:
  using Inject = engine::Inject<views::IChoosePlayerCountView, engine::SignalBus,
                                core::IReactivePlayerGlobalData>;
  ChoosePlayerCountPresenter(std::shared_ptr<views::IChoosePlayerCountView> view,
                             std::shared_ptr<engine::SignalBus> signal_bus,
                             std::shared_ptr<core::IReactivePlayerGlobalData> player);
  ~ChoosePlayerCountPresenter() override;

  void Initialize() override;

  void OnClose() override;
  void OnChoosePlayers(int count) override;
  void OnJoinPressed() override;
  void OnCodeTextChanged(const std::string& text) override;

 private:
  void UpdateLock();

  std::shared_ptr<views::IChoosePlayerCountView> view_;
  std::shared_ptr<core::IReactivePlayerGlobalData> player_;
};

}  // namespace matchmaking
