/*
 * Draws the rating popup from the model's state and turns presses into signals. A pressed face
 * does not change the view directly: it fires SetRatingSignal, the command bound to it updates the
 * model, and the subscription made in Initialize redraws the popup through RateUsViewStateOf. The
 * view therefore follows the model, whoever changes it.
 */
#include "lobby/rate_us/rate_us_presenter.h"

#include <array>
#include <string>

#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"
#include "core/signals/app_signals.h"
#include "lobby/rate_us/rate_us_commands.h"

namespace lobby {
namespace {

std::string Term(std::string_view term) {
  return core::LocalizationManager::GetTranslation(term);
}

}  // namespace

views::RateUsViewState RateUsViewStateOf(RateUsState state) {
  views::RateUsViewState shown;
  switch (state) {
    // Returns before chosen is set, so the view gets the default state, with no face, call or
    // button text filled in.
    case RateUsState::None:
      return shown;
    case RateUsState::Disappointed:
    case RateUsState::Average:
      shown.face = state == RateUsState::Disappointed ? views::RateFace::Disappointed
                                                      : views::RateFace::Average;
      shown.call_to_action =
          Term(state == RateUsState::Disappointed ? "rateus/dontlike" : "rateus/neutral");
      shown.button_text = Term("rateus/send");
      break;
    case RateUsState::Excellent: {
      shown.face = views::RateFace::Excellent;
      // The translation is a format that takes the store's name; if it cannot be filled in, it is
      // shown unchanged.
      const std::string format = Term("rateus/wehappyrateusmore");
      shown.call_to_action =
          core::TryFormatComposite(format, std::array<std::string, 1>{kReviewStoreName})
              .value_or(format);
      shown.button_text = Term("rateus/rate us");
      shown.large_button = true;
      break;
    }
  }
  shown.chosen = true;
  return shown;
}

void RateUsPresenter::Initialize() {
  view_->SetTexts({Term("rateus/title"), Term("rateus/close")});
  disposables_.Add(model_->StateReactive().Value().Subscribe(
      [this](const RateUsState& state) { view_->Show(RateUsViewStateOf(state)); }));
  view_->SetDelegate(this);
}

// The view keeps a plain pointer to this presenter, so it is cleared before the rest is torn down.
void RateUsPresenter::Dispose() {
  view_->SetDelegate(nullptr);
  core::DisposablePresenter::Dispose();
}

// The view's faces are translated to model states by name, not by number, so the view's enum can
// be reordered without touching the values that RateOf relies on.
void RateUsPresenter::OnFacePressed(views::RateFace face) {
  SetRatingSignal signal;
  switch (face) {
    case views::RateFace::Disappointed:
      signal.rating = RateUsState::Disappointed;
      break;
    case views::RateFace::Average:
      signal.rating = RateUsState::Average;
      break;
    case views::RateFace::Excellent:
      signal.rating = RateUsState::Excellent;
      break;
  }
  signal_bus_->Fire(signal);
}

void RateUsPresenter::OnSendPressed() {
  signal_bus_->Fire(SendReviewSignal{});
}

// Goes through the back-press signal, which RateUsInstaller binds to CloseRateUsChain, so nothing
// about closing is decided here.
void RateUsPresenter::OnClosePressed() {
  signal_bus_->Fire(core::HardwareBackPressSignal::Instance());
}

}  // namespace lobby
