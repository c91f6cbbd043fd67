#include "rewards/wheel/roulette_installer.h"

#include "core/localization/localization_manager.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/utils/timer_text.h"
#include "kit/rewards_popup/rewards_popup.h"
#include "rewards/wheel/roulette_popup.h"
#include "wire/messaging/network_event_runner.h"

namespace rewards::wheel {

engine::Task<std::optional<bool>> RelayPaymentStatus::IsPaid(std::string payment_id,
                                                             engine::CancellationToken token) {
  if (!relay_) co_return std::nullopt;
  const store::PaymentStatus status =
      co_await relay_->GetPaymentStatus(std::move(payment_id), std::move(token));
  if (status == store::PaymentStatus::undefined) co_return std::nullopt;
  co_return status == store::PaymentStatus::succeeded;
}

void RouletteInstaller::InstallBindings(engine::Container& container) {
  container.BindInstance(std::make_shared<RouletteData>());
  if (!container.HasBinding<RouletteTimings>()) {
    container.BindInstance(std::make_shared<RouletteTimings>());
  }
  container.Bind<RouletteCommonModel>().AsSingle();
  container.Bind<RouletteModel>().AsSingle();
  container.Bind<SetupRouletteAvailabilityCommand>().AsSingle();
  container.Bind<RequestRouletteInfoCommand>().AsSingle();
  container.Bind<HandleRouletteSettingsCommand>().AsSingle();
  container.Bind<HandleRouletteAvailabilitySetupCommand>().AsSingle();
  container.Bind<HandleRouletteInfoCommand>().AsSingle();
  container.BindInterfacesTo<core::OnNetworkEventRunnerOf<HandleRouletteSettingsCommand>>()
      .NonLazy();
  container.BindInterfacesTo<core::OnNetworkEventRunnerOf<HandleRouletteAvailabilitySetupCommand>>()
      .NonLazy();
  container.BindInterfacesTo<core::OnNetworkEventRunnerOf<HandleRouletteInfoCommand>>().NonLazy();
  container.Bind<RouletteBoughtSectorCache>().AsSingle();
  container.Bind<IRoulettePaymentRelay, RelayPaymentStatus>().AsSingle();
  container.Bind<lobby::ICheckRoulettePaymentCommand, CheckRoulettePaymentCommand>().AsSingle();
  container.Bind<lobby::IShowRoulettePopupCommand, ShowRoulettePopupCommand>().AsSingle();
  container.Bind<IShowRouletteRewards, core::rewards_popup::ShowRewardsPopupCommand>().AsSingle();
}

void RouletteLobbyPresenter::Initialize() {
  subscriptions_.Add(
      model_->AvailableReactive().Value().Subscribe([this](bool on) { view_->SetActive(on); }));
  subscriptions_.Add(model_->CooldownReactive().Value().Subscribe([this](int) { UpdateState(); }));
  subscriptions_.Add(model_->Updated().Subscribe([this](engine::Unit) { UpdateState(); }));
  subscriptions_.Add(model_->TimeToNextSpinIsUp().Subscribe([this](engine::Unit) {
    if (scenes_ && scenes_->IsActive(kRoulettePopupScene)) return;
    engine::FireAndForget(request_info_->Execute({}), "Wheel information");
  }));
}

void RouletteLobbyPresenter::UpdateState() {
  auto t = [](std::string_view term) { return core::LocalizationManager::GetTranslation(term); };
  if (model_->HasFreeSpin()) {
    view_->Show(views::RouletteButtonState::Basic, t("roulette/lobby_spin_free_caption"));
  } else if (model_->AdvancedWheelAvailable()) {
    view_->Show(views::RouletteButtonState::Advanced, t("roulette/lobby_spin_available_caption"));
  } else {
    view_->Show(views::RouletteButtonState::Cooldown,
                core::utils::TimerTextFormatter(std::chrono::seconds(model_->Cooldown())));
  }
}

}  // namespace rewards::wheel
