/*
 * Wires the cashback popup: it puts the ready-made view and model into the container, adds the
 * presenter and the two commands, and connects the presenter's claim and cancel signals to them.
 */
#include "results/cashback/cashback_installer.h"

#include "core/adverts/rewarded_advert.h"
#include "engine/task.h"
#include "results/cashback/cashback_commands.h"
#include "results/cashback/cashback_presenter.h"

namespace results {

void CashbackInstaller::InstallBindings(engine::Container& container) const {
  container.Bind<views::ICashbackView>().FromInstance(view_);
  // One model object behind both interfaces, so a change made by a command is seen by the
  // presenter's subscriptions.
  container.Bind<IGameOver>().FromInstance(model_);
  container.Bind<IGameOverReactive>().FromInstance(model_);
  // An advert binding made earlier wins; the fallback reports every advert as skipped, so a claim
  // then pays nothing.
  if (!container.HasBinding<core::IShowRewardedAd>()) {
    container.Bind<core::IShowRewardedAd, core::UnavailableRewardedAd>().AsSingle();
  }
  container.BindInterfacesAndSelfTo<CashbackPresenter>().AsSingle();
  container.Bind<ClaimCashbackCommand>().AsSingle();
  container.Bind<DeactivateCashbackCommand>().AsSingle();
  container.DeclareSignal<ClaimSignal>();
  container.DeclareSignal<CancelSignal>();
  container.BindSignal<ClaimSignal>()
      .ToMethod<ClaimCashbackCommand>([](ClaimCashbackCommand& command, ClaimSignal& signal) {
        // A signal handler cannot await, so the claim runs on by itself, with an empty token.
        engine::FireAndForget(command.Execute(signal.Data, {}), "ClaimCashbackCommand");
      })
      .FromResolve();
  container.BindSignal<CancelSignal>()
      .ToMethod<DeactivateCashbackCommand>(
          [](DeactivateCashbackCommand& command, CancelSignal&) { command.Execute(); })
      .FromResolve();
}

}  // namespace results
