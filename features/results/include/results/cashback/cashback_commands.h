#pragma once
// The cashback popup's two ends: the claim (a rewarded advert for the sector the pointer
// stopped on; watched to the end, it pays that sector's amount) and the close, which both the
// claim and cancel end with. Frame loop only.

#include <memory>
#include <string>

#include "core/adverts/rewarded_advert.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/task.h"
#include "results/model/game_over.h"

namespace results {

struct ClaimCashbackData {
  int Bet = 0;
  int Id = 0;  // the sector index
};

// Declared by the popup scene; the presenter reuses one instance of each.
struct ClaimSignal {
  ClaimCashbackData Data;
};
struct CancelSignal {};

// "_cashback_{bet}_{sector}".
std::string CashbackPlacement(const ClaimCashbackData& data);

// The wheel dealt with: not offered any more, shown, and the popup hidden.
class DeactivateCashbackCommand final {
 public:
  using Inject = engine::Inject<core::SceneTransitionController, IGameOver>;
  DeactivateCashbackCommand(std::shared_ptr<core::SceneTransitionController> scenes,
                            std::shared_ptr<IGameOver> model)
      : scenes_(std::move(scenes)), model_(std::move(model)) {}
  void Execute();

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<IGameOver> model_;
};

class ClaimCashbackCommand final {
 public:
  using Inject = engine::Inject<DeactivateCashbackCommand, core::IShowRewardedAd, IGameOver>;
  ClaimCashbackCommand(std::shared_ptr<DeactivateCashbackCommand> deactivate,
                       std::shared_ptr<core::IShowRewardedAd> advert,
                       std::shared_ptr<IGameOver> model)
      : deactivate_(std::move(deactivate)), advert_(std::move(advert)), model_(std::move(model)) {}
  // Every claim ends by closing the popup, whatever the advert did. A sector outside the
  // wheel's entries pays nothing.
  engine::Task<void> Execute(ClaimCashbackData data, engine::CancellationToken token);

 private:
  std::shared_ptr<DeactivateCashbackCommand> deactivate_;
  std::shared_ptr<core::IShowRewardedAd> advert_;
  std::shared_ptr<IGameOver> model_;
};

}  // namespace results
