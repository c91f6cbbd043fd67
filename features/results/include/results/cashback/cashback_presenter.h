#pragma once
// The cashback popup's presenter. Frame loop only.
//
// Initialize subscribes, in this order: the claim press (stop the pointer, fire ClaimSignal
// with the game's bet and the sector under the pointer), the cancel press (stop the pointer,
// fire CancelSignal), the wheel offered (set the sectors up from the model's entries and start
// the pointer; now and on every later offer while the scene stays loaded), and the pointer's
// place (highlight the sector under it).

#include <memory>
#include <tuple>

#include "core/presenters/disposable_presenter.h"
#include "core/records/game_creation.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "results/cashback/cashback_commands.h"
#include "results/model/game_over.h"
#include "results/views/cashback_view.h"

namespace results {

class CashbackPresenter final : public core::DisposablePresenter,
                                public engine::IInitializable,
                                public views::ICashbackViewDelegate {
 public:
  using Interfaces = std::tuple<engine::IInitializable, engine::IDisposable>;
  using Inject = engine::Inject<engine::SignalBus, views::ICashbackView, IGameOverReactive,
                                core::IGameCreation>;
  CashbackPresenter(std::shared_ptr<engine::SignalBus> signal_bus,
                    std::shared_ptr<views::ICashbackView> view,
                    std::shared_ptr<IGameOverReactive> model,
                    std::shared_ptr<core::IGameCreation> game_creation);
  ~CashbackPresenter() override;

  void Initialize() override;
  void Dispose() override;

  void OnClaimPressed() override;
  void OnCancelPressed() override;

  const views::CashbackSectors& Sectors() const { return sectors_; }

 private:
  void Setup();

  std::shared_ptr<views::ICashbackView> view_;
  std::shared_ptr<IGameOverReactive> model_;
  std::shared_ptr<core::IGameCreation> game_creation_;
  views::CashbackSectors sectors_;
  ClaimSignal claim_;
  CancelSignal cancel_;
};

}  // namespace results
