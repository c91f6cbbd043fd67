/*
 * Wires the lobby side of the wheel into the container and drives its lobby button. Replies from
 * the network reach the handlers through runners, the handlers fill the shared models, and the
 * presenter redraws the button from them. The popup's own parts are bound by
 * RouletteSceneInstaller.
 */
#include "rewards/wheel/roulette_installer.h"

#include "core/localization/localization_manager.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/utils/timer_text.h"
#include "kit/rewards_popup/rewards_popup.h"
#include "rewards/wheel/buy_advanced_roulette_listener.h"
#include "rewards/wheel/roulette_popup.h"
#include "wire/messaging/network_event_runner.h"

namespace rewards::wheel {
namespace {

// The handler runs on every reply of its key for as long as the container lives.
template <class Handler>
void BindRunner(engine::Container& container) {
  // NonLazy creates the runner at once; a lazy one would wait until something resolved it and miss
  // the replies before that.
  container.BindInterfacesTo<core::OnNetworkEventRunnerOf<Handler>>()
      .FromMethod([](engine::Container& c) {
        return std::make_shared<core::OnNetworkEventRunnerOf<Handler>>(
            c.Resolve<core::INetworkEventsHub>(), c.Resolve<Handler>());
      })
      .NonLazy();
}

}  // namespace

bool RoulettePopupSceneShown::IsShown() const {
  // Without a scene controller the popup counts as not shown, so the lobby goes on asking for
  // information itself.
  return scenes_ && scenes_->IsActive(kRoulettePopupScene);
}

void RouletteInstaller::InstallBindings(engine::Container& container) {
  // One instance is shared and later overwritten in place by HandleRouletteSettingsCommand, so
  // everyone holding the pointer sees the new configuration.
  container.BindInstance(std::make_shared<RouletteData>());
  // An existing binding wins, so other timings have to be bound before this call; the payment
  // relay below follows the same rule.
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
  BindRunner<HandleRouletteSettingsCommand>(container);
  BindRunner<HandleRouletteAvailabilitySetupCommand>(container);
  BindRunner<HandleRouletteInfoCommand>(container);
  container.Bind<IRoulettePopupShown, RoulettePopupSceneShown>().AsSingle();
  container.Bind<RouletteBoughtSectorCache>().AsSingle();
  container.BindInterfacesTo<BuyAdvancedRouletteListener>().AsSingle();
  if (!container.HasBinding<IRoulettePaymentRelay>()) {
    container.Bind<IRoulettePaymentRelay, NoRoulettePaymentRelay>().AsSingle();
  }
  container.Bind<lobby::ICheckRoulettePaymentCommand, CheckRoulettePaymentCommand>().AsSingle();
  container.Bind<lobby::IShowRoulettePopupCommand, ShowRoulettePopupCommand>().AsSingle();
  container.Bind<IShowRouletteRewards, core::rewards_popup::ShowRewardsPopupCommand>().AsSingle();
}

void RouletteLobbyPresenter::Initialize() {
  subscriptions_.Add(
      model_->AvailableReactive().Value().Subscribe([this](bool on) { view_->SetActive(on); }));
  subscriptions_.Add(model_->CooldownReactive().Value().Subscribe([this](int) { UpdateState(); }));
  subscriptions_.Add(model_->Updated().Subscribe([this](engine::Unit) { UpdateState(); }));
  // While the popup is open this request is left to its ActionLoop, which reacts to the end of the
  // countdown itself.
  subscriptions_.Add(model_->TimeToNextSpinIsUp().Subscribe([this](engine::Unit) {
    if (popup_->IsShown()) return;
    engine::FireAndForget(request_info_->Execute({}), "Wheel information");
  }));
  // The result is ignored: RequestRouletteInfoCommand fills the popup's model, and this button is
  // updated by HandleRouletteInfoCommand when the same reply arrives.
  engine::FireAndForget(request_info_->Execute({}), "Wheel information");
}

void RouletteLobbyPresenter::UpdateState() {
  auto t = [](std::string_view term) { return core::LocalizationManager::GetTranslation(term); };
  // ApplyRouletteInfo withholds the free spin while the advanced wheel is on offer, so 0 seconds
  // with an offer shows Advanced here, and 90 seconds without one shows the countdown.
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
