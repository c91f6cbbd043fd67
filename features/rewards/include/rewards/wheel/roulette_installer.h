#pragma once
// What the wheel shares between the lobby and its popup, bound project-wide so that it exists
// before the sign-in asks for the configuration and outlives both scenes: the configuration,
// both models, the requests, the handlers of 139, 130 and 75 with their runners, the paid-spin
// memory, its listener and check, and the lobby's roads to the popup. The composition root
// binds the payment relay's reading (IRoulettePaymentRelay); without one every check has no
// answer. The listener hears the store's bindings (store::InstallStore) in this container or a
// parent; without them it hears nothing. Also the lobby button's presenter. Frame loop only.

#include <memory>
#include <optional>

#include "engine/container.h"
#include "engine/initializable.h"
#include "rewards/views/wheel/roulette_button_view.h"
#include "rewards/wheel/bought_spin.h"
#include "rewards/wheel/roulette_models.h"
#include "rewards/wheel/roulette_requests.h"

namespace core {
class SceneTransitionController;
}  // namespace core

namespace rewards::wheel {

// Whether the wheel popup is up (its scene active).
class IRoulettePopupShown {
 public:
  virtual ~IRoulettePopupShown() = default;
  virtual bool IsShown() const = 0;
};
class RoulettePopupSceneShown final : public IRoulettePopupShown {
 public:
  using Inject = engine::Inject<engine::Optional<core::SceneTransitionController>>;
  explicit RoulettePopupSceneShown(std::shared_ptr<core::SceneTransitionController> scenes)
      : scenes_(std::move(scenes)) {}
  bool IsShown() const override;

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

struct RouletteInstaller {
  static void InstallBindings(engine::Container& container);
};

// The lobby's wheel button follows the common model: hidden while unavailable; the free
// spin, the paid offer or the countdown. It asks for the wheel information when the lobby
// shows it (nothing else asks before the popup is opened), and again once when the countdown
// runs out while the popup is not up.
class RouletteLobbyPresenter final : public engine::IInitializable, public engine::IDisposable {
 public:
  using Inject = engine::Inject<RouletteCommonModel, views::IRouletteButtonView,
                                RequestRouletteInfoCommand, IRoulettePopupShown>;
  RouletteLobbyPresenter(std::shared_ptr<RouletteCommonModel> model,
                         std::shared_ptr<views::IRouletteButtonView> view,
                         std::shared_ptr<RequestRouletteInfoCommand> request_info,
                         std::shared_ptr<IRoulettePopupShown> popup)
      : model_(std::move(model)),
        view_(std::move(view)),
        request_info_(std::move(request_info)),
        popup_(std::move(popup)) {}
  void Initialize() override;
  void Dispose() override { subscriptions_.Clear(); }

 private:
  void UpdateState();

  std::shared_ptr<RouletteCommonModel> model_;
  std::shared_ptr<views::IRouletteButtonView> view_;
  std::shared_ptr<RequestRouletteInfoCommand> request_info_;
  std::shared_ptr<IRoulettePopupShown> popup_;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace rewards::wheel
