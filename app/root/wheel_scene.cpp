/*
 * Binds the wheel's services project-wide, registers its popup scene and offers a separate hook
 * for the lobby's button. The popup's root view builds the wheel widget and binds it as the view
 * before giving it to the scene view, and the scene's installer adds the rest. Payment checks pass
 * through an adapter that turns the store's status into yes, no or unknown.
 */
#include "root/wheel_scene.h"

#include <memory>
#include <string>

#include "core/scenes/scene_transition_controller.h"
#include "engine/tween/tween_manager.h"
#include "kit/sound/sound_player.h"
#include "kit/ui/widgets/game_button.h"
#include "rewards/ui/wheel/roulette_button.h"
#include "rewards/ui/wheel/roulette_widget.h"
#include "rewards/wheel/roulette_installer.h"
#include "rewards/wheel/roulette_popup.h"
#include "root/scene_layers.h"
#include "store/payments/payments_api.h"

namespace app::root {
namespace {

// The relay's payment status as the wheel reads it: succeeded is paid, pending or cancelled
// is not, a payment that cannot be read (or no relay) is no answer.
class RelayPaymentStatus final : public rewards::wheel::IRoulettePaymentRelay {
 public:
  using Inject = engine::Inject<engine::Optional<store::IPaymentRelay>>;
  // The relay is an optional dependency, so null is a valid argument and is handled in IsPaid.
  explicit RelayPaymentStatus(std::shared_ptr<store::IPaymentRelay> relay)
      : relay_(std::move(relay)) {}
  // The id and the token are taken by value because the coroutine may be suspended, and references
  // to the caller's objects could dangle by then.
  engine::Task<std::optional<bool>> IsPaid(std::string payment_id,
                                           engine::CancellationToken token) override {
    if (!relay_) co_return std::nullopt;
    const store::PaymentStatus status =
        co_await relay_->GetPaymentStatus(std::move(payment_id), std::move(token));
    // Tested before the comparison below, which would otherwise turn an unreadable payment into a
    // firm "not paid".
    if (status == store::PaymentStatus::undefined) co_return std::nullopt;
    co_return status == store::PaymentStatus::succeeded;
  }

 private:
  std::shared_ptr<store::IPaymentRelay> relay_;
};

}  // namespace

void RegisterWheelScene(engine::SceneRegistry& registry, core::StartupOptions& startup) {
  startup.project_installers.push_back([](engine::Container& c) {
    c.Bind<rewards::wheel::IRoulettePaymentRelay, RelayPaymentStatus>().AsSingle();
    rewards::wheel::RouletteInstaller::InstallBindings(c);
  });

  engine::SceneDescription popup;
  popup.root_view = [](engine::Scene& scene) -> std::unique_ptr<engine::ISceneView> {
    auto& container = scene.GetContainer();
    auto widget = std::make_unique<rewards::ui::RouletteWidget>(
        *container.Resolve<engine::TweenManager>(), container.TryResolve<core::ISoundPlayer>());
    // The container must not delete the widget, since the scene view owns it after the move below.
    container.BindInstance<rewards::views::IRouletteView>(
        engine::NonOwning<rewards::views::IRouletteView>(*widget));
    return std::make_unique<QtSceneView>(std::move(widget));
  };
  popup.installers.push_back([](engine::Container& container) {
    // The card's pop-in is the widget's own: the scene only switches on and off.
    InstallRaisedScene(container);
    rewards::wheel::RouletteSceneInstaller::InstallBindings(container);
  });
  registry.Register(std::string(rewards::wheel::kRoulettePopupScene), std::move(popup));
}

void InstallWheelButton(engine::Container& container, kit::ui::GameButton& button) {
  container.Bind<rewards::views::IRouletteButtonView>().FromInstance(
      std::make_shared<rewards::ui::RouletteButton>(button));
  // Nothing here asks for the presenter, so NonLazy has it created with the container; the button
  // would otherwise stay undriven.
  container.BindInterfacesTo<rewards::wheel::RouletteLobbyPresenter>().AsSingle().NonLazy();
}

}  // namespace app::root
