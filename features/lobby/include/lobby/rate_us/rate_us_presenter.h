#pragma once
// The rate-us popup's presenter: the chosen rating drives the view (no face: no button and no
// call to action; disappointed and average: their call to action and the small send button;
// excellent: the store's call to action and the large rate button); a face fires
// SetRatingSignal, the button SendReviewSignal, the close HardwareBackPressSignal. Frame loop
// only.

#include <memory>

#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "lobby/models/rate_us_model.h"
#include "lobby/views/rate_us_view.h"

namespace lobby {

// The store the rate button leads to, as its call to action names it.
inline constexpr const char* kReviewStoreName = "Google Play";

// What the view shows for a rating, in the current language.
views::RateUsViewState RateUsViewStateOf(RateUsState state);

class RateUsPresenter final : public core::DisposablePresenter,
                              public engine::IInitializable,
                              public views::IRateUsViewDelegate {
 public:
  using Inject = engine::Inject<IReactiveRateUsModel, views::IRateUsView, engine::SignalBus>;
  RateUsPresenter(std::shared_ptr<IReactiveRateUsModel> model,
                  std::shared_ptr<views::IRateUsView> view, std::shared_ptr<engine::SignalBus> bus)
      : core::DisposablePresenter(std::move(bus)),
        model_(std::move(model)),
        view_(std::move(view)) {}

  void Initialize() override;
  void Dispose() override;
  void OnFacePressed(views::RateFace face) override;
  void OnSendPressed() override;
  void OnClosePressed() override;

 private:
  std::shared_ptr<IReactiveRateUsModel> model_;
  std::shared_ptr<views::IRateUsView> view_;
};

}  // namespace lobby
