/*
 * Runs the popup's pointer game: an offer in the model sets up the sectors and starts the pointer,
 * and each pointer position is turned into a sector index to highlight. A press on claim sends
 * that index with the bet as a signal.
 */
#include "results/cashback/cashback_presenter.h"

#include <vector>

namespace results {

CashbackPresenter::CashbackPresenter(std::shared_ptr<engine::SignalBus> signal_bus,
                                     std::shared_ptr<views::ICashbackView> view,
                                     std::shared_ptr<IGameOverReactive> model,
                                     std::shared_ptr<core::IGameCreation> game_creation)
    : core::DisposablePresenter(std::move(signal_bus)),
      view_(std::move(view)),
      model_(std::move(model)),
      game_creation_(std::move(game_creation)) {}

CashbackPresenter::~CashbackPresenter() {
  view_->SetDelegate(nullptr);
}

void CashbackPresenter::Initialize() {
  view_->SetDelegate(this);
  disposables_.Add(model_->HasCashbackReactive().Value().Subscribe([this](const bool& offered) {
    if (offered) Setup();
  }));
  disposables_.Add(view_->PointerState().Value().Subscribe([this](const float& x) {
    const int index = sectors_.Index(x);
    // A negative index means no sector at this position; the last highlight stays.
    if (index >= 0) view_->SetSectorSelected(index);
  }));
}

void CashbackPresenter::Dispose() {
  view_->SetDelegate(nullptr);
  core::DisposablePresenter::Dispose();
}

void CashbackPresenter::OnClaimPressed() {
  view_->StopPointerAnimation();
  claim_.Data.Bet = game_creation_->Bet();
  // Read after the animation was stopped, so that the claimed sector is the one the pointer rests
  // on.
  claim_.Data.Id = sectors_.Index(view_->PointerState().Get());
  signal_bus_->Fire(claim_);
}

void CashbackPresenter::OnCancelPressed() {
  view_->StopPointerAnimation();
  signal_bus_->Fire(cancel_);
}

void CashbackPresenter::Setup() {
  std::vector<int> amounts;
  for (const auto& entry : model_->CashbackRewardsReactive()) amounts.push_back(entry.Amount);
  // The view's own layout of the amounts defines the sectors, so they are replaced before the
  // pointer starts and positions are looked up in them.
  sectors_ = views::CashbackSectors(view_->Setup(amounts));
  view_->StartPointerAnimation();
}

}  // namespace results
