#pragma once
// The scene "Cashback Popup": the view, its presenter, the claim and close commands and the
// two signals that reach them (ClaimSignal starts the claim and does not wait for it;
// CancelSignal closes the popup). Neither command is restricted to an execution context.
//
// The popup works on the results scene's model: the installer binds the GameOver it is given
// (the composition root hands over the one of the loaded results scene). The container (or a
// parent) must bind the scene controller and the game being set up; without a rewarded-advert
// binding the unavailable advert is bound, so every claim pays nothing. Frame loop.

#include <memory>

#include "engine/container.h"
#include "results/model/game_over.h"
#include "results/views/cashback_view.h"

namespace results {

class CashbackInstaller {
 public:
  CashbackInstaller(std::shared_ptr<views::ICashbackView> view, std::shared_ptr<GameOver> model)
      : view_(std::move(view)), model_(std::move(model)) {}
  void InstallBindings(engine::Container& container) const;

 private:
  std::shared_ptr<views::ICashbackView> view_;
  std::shared_ptr<GameOver> model_;
};

}  // namespace results
