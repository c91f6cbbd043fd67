#pragma once
// The "Mini Game" screen's presenter: the model's drop, shells, gifts, level, state and stars
// to the view, the view's animation ends and presses to the scene's signals, the box art's
// load and the prize sprites to the readiness watcher. Frame loop only.

#include <memory>
#include <tuple>

#include "collections/shell_game/resource_loading_watcher.h"
#include "collections/shell_game/rewards_mini_game.h"
#include "collections/views/shell_game/mini_game_view.h"
#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"

namespace collections {

// The view data of one prize.
views::PrizeViewData PrizeOf(const core::Reward& reward);

class RewardMiniGamePresenter final : public core::DisposablePresenter,
                                      public engine::IInitializable,
                                      public views::IMiniGameViewDelegate {
 public:
  using Interfaces = std::tuple<engine::IInitializable, engine::IDisposable>;
  using Inject = engine::Inject<engine::SignalBus, views::IMiniGameView, RewardsMiniGame,
                                ResourceLoadingWatcher>;
  RewardMiniGamePresenter(std::shared_ptr<engine::SignalBus> bus,
                          std::shared_ptr<views::IMiniGameView> view,
                          std::shared_ptr<RewardsMiniGame> game,
                          std::shared_ptr<ResourceLoadingWatcher> watcher);
  ~RewardMiniGamePresenter() override;

  void Initialize() override;
  void Dispose() override;

  void OnStateFinished(MiniGameState state) override;
  void OnBoxPressed(int index) override;
  void OnBackPressed() override;

 private:
  void FillBoxesWhenThree();

  std::shared_ptr<views::IMiniGameView> view_;
  std::shared_ptr<RewardsMiniGame> game_;
  std::shared_ptr<ResourceLoadingWatcher> watcher_;
  bool boxes_filled_ = false;
};

}  // namespace collections
