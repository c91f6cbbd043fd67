#pragma once
// What the wheel shares between the lobby and its popup, bound project-wide so that it exists
// before the sign-in asks for the configuration and outlives both scenes: the configuration,
// both models, the requests, the handlers of 139, 130 and 75 with their runners, the paid-spin
// memory and check, and the lobby's roads to the popup. Also the lobby button's presenter.
// Frame loop only.

#include <memory>
#include <optional>

#include "engine/container.h"
#include "engine/initializable.h"
#include "rewards/views/wheel/roulette_button_view.h"
#include "rewards/wheel/bought_spin.h"
#include "rewards/wheel/roulette_models.h"
#include "rewards/wheel/roulette_requests.h"
#include "store/payments/payments_api.h"

namespace core {
class SceneTransitionController;
}  // namespace core

namespace rewards::wheel {

// The relay's payment status as the wheel reads it: succeeded is paid, pending or cancelled
// is not, a payment that cannot be read (or no relay) is no answer.
class RelayPaymentStatus final : public IRoulettePaymentRelay {
 public:
  using Inject = engine::Inject<engine::Optional<store::IPaymentRelay>>;
  explicit RelayPaymentStatus(std::shared_ptr<store::IPaymentRelay> relay)
      : relay_(std::move(relay)) {}
  engine::Task<std::optional<bool>> IsPaid(std::string payment_id,
                                           engine::CancellationToken token) override;

 private:
  std::shared_ptr<store::IPaymentRelay> relay_;
};

struct RouletteInstaller {
  static void InstallBindings(engine::Container& container);
};

// The lobby's wheel button follows the common model: hidden while unavailable; the free
// spin, the paid offer or the countdown. When the countdown runs out while the popup is not
// up, it asks for fresh wheel information once.
class RouletteLobbyPresenter final : public engine::IInitializable, public engine::IDisposable {
 public:
  using Inject =
      engine::Inject<RouletteCommonModel, views::IRouletteButtonView, RequestRouletteInfoCommand,
                     engine::Optional<core::SceneTransitionController>>;
  RouletteLobbyPresenter(std::shared_ptr<RouletteCommonModel> model,
                         std::shared_ptr<views::IRouletteButtonView> view,
                         std::shared_ptr<RequestRouletteInfoCommand> request_info,
                         std::shared_ptr<core::SceneTransitionController> scenes)
      : model_(std::move(model)),
        view_(std::move(view)),
        request_info_(std::move(request_info)),
        scenes_(std::move(scenes)) {}
  void Initialize() override;
  void Dispose() override { subscriptions_.Clear(); }

 private:
  void UpdateState();

  std::shared_ptr<RouletteCommonModel> model_;
  std::shared_ptr<views::IRouletteButtonView> view_;
  std::shared_ptr<RequestRouletteInfoCommand> request_info_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace rewards::wheel
