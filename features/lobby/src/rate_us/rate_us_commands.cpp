/*
 * Carries the rate-us popup from opening to closing. One command opens it when the model asks for
 * it, another stores the chosen rating in the model, and later ones read that rating to report it
 * over the network and to open a feedback mail or a store review. The installer binds the commands
 * and chains and routes the popup's signals to them.
 */
#include "lobby/rate_us/rate_us_commands.h"

#include <array>

#include "core/format/composite_format.h"
#include "core/scenes/scene_names.h"
#include "core/signals/app_signals.h"
#include "wire/messaging/network_codes.h"
#include "wire/messaging/network_request_factory.h"

namespace lobby {
namespace {

using core::ExecutionResult;

constexpr std::string_view kFeedbackSubject = "Tessoria online - Player Feedback";
// The placeholders are filled by position from the facts array in FeedbackMailAddress, so the two
// must change together.
constexpr std::string_view kFeedbackBody =
    "My problem/suggestion is:\n\n\n\n\n******\n\nPlease don't delete the important info "
    "below!\nVersion: {0}\nPlatform: {1}\nPackageName: {2}\nUserID: {3}\nDeviceModel: {4}\n";

// Compares ASCII ranges directly because std::isalnum depends on the current locale.
bool KeptAsIs(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.';
}

}  // namespace

// Spreads the states 1, 2 and 3 over the ratings 1, 3 and 5: state 2 gives 2 * 2 - 1 = 3. Other
// values give 0. The result depends on the enum's numeric values, so renumbering RateUsState
// changes what is sent.
int RateOf(RateUsState state) {
  const int value = static_cast<int>(state);
  return value >= 1 && value <= 3 ? 2 * value - 1 : 0;
}

// Escapes byte by byte, so a UTF-8 character of two bytes becomes two escapes. Characters such as
// "&" and "?" are escaped too and cannot split the mail link.
std::string EscapeMailText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char ch : text) {
    // Where char is signed, bytes above 0x7F are negative, and the shift below would give a
    // negative index into kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (KeptAsIs(c)) {
      escaped += ch;
    } else {
      // A space would be "+" in form escaping; mail clients want "%20".
      escaped += '%';
      // The high four bits come first, then the low four: "&" is 0x26 and becomes "%26".
      escaped += kHex[c >> 4];
      escaped += kHex[c & 0x0F];
    }
  }
  return escaped;
}

// Subject and body are escaped here, but the support address goes in unchanged and must already be
// fit for a mailto link.
std::string FeedbackMailAddress(const FeedbackMailSettings& settings, const std::string& user_id) {
  const std::array<std::string, 5> facts{settings.version, settings.platform, settings.product_name,
                                         user_id, settings.device_model};
  // If the template cannot be filled in, the mail still opens, with the placeholders left in the
  // text.
  const std::string body =
      core::TryFormatComposite(kFeedbackBody, facts).value_or(std::string(kFeedbackBody));
  return "mailto:" + settings.support_address + "?subject=" + EscapeMailText(kFeedbackSubject) +
         "&body=" + EscapeMailText(body);
}

// Clearing the flag makes a further call fail until the flag is set again. Resetting the state
// keeps a rating from an earlier showing out of the new popup.
ExecutionResult ShowRateUsCommand::Execute() {
  if (!model_->NeedToShow()) return ExecutionResult::Failure(core::FailureReason::Unspecified);
  model_->SetNeedToShow(false);
  model_->SetState(RateUsState::None);
  contexts_->DeactivateContext(core::ExecutionContext::Lobby);
  scenes_->LoadAndActivate(core::SceneNames::Popup_RateUs);
  return ExecutionResult::Success();
}

// Gives the callback's result back as a return value. The callback writes to a local variable, so
// this relies on Run calling it before returning; if it is not called, the initial failure stands.
ExecutionResult ShowRateUsCommand::Show() {
  ExecutionResult result = ExecutionResult::Failure(core::FailureReason::Unspecified);
  Run([&result](ExecutionResult r) { result = r; });
  return result;
}

ExecutionResult SetRatingCommand::Execute(RateUsState rating) {
  model_->SetState(rating);
  return ExecutionResult::Success();
}

ExecutionResult ResetRatingCommand::Execute() {
  model_->SetState(RateUsState::None);
  return ExecutionResult::Success();
}

// Reads the rating from the model at the moment it runs, so it has to come before a reset; after
// one it would send 0.
ExecutionResult ProcessRateUsCommand::Execute() {
  sender_->OpCustomCommand(
      core::Code(core::MasterCode::ProcessRateUsResponse),
      core::NetworkRequestFactory::ProcessRateUsResponseData(RateOf(model_->State())));
  return ExecutionResult::Success();
}

// The two lower ratings open a prepared feedback mail and the highest asks for a store review.
// Without a rating there is nothing to send, which counts as a failure. The switch has no default,
// so compilers can warn when a new state is not handled.
ExecutionResult SendReviewCommand::Execute() {
  switch (model_->State()) {
    case RateUsState::Disappointed:
    case RateUsState::Average:
      mail_->Compose(FeedbackMailAddress(*settings_, client_info_->GetUserId()));
      return ExecutionResult::Success();
    case RateUsState::Excellent:
      review_->RequestStoreReview();
      return ExecutionResult::Success();
    case RateUsState::None:
      break;
  }
  return ExecutionResult::Failure(core::FailureReason::Unspecified);
}

void RateUsInstaller::InstallBindings(engine::Container& container) {
  container.Bind<SetRatingCommand>().AsSingle();
  container.Bind<ResetRatingCommand>().AsSingle();
  container.Bind<ProcessRateUsCommand>().AsSingle();
  container.Bind<SendReviewCommand>().AsSingle();
  container.Bind<core::ClosePopupCommand>().AsSingle().WithArguments(
      core::ExecutionContext::Popup_RateUs, std::string(core::SceneNames::Popup_RateUs));
  container.Bind<SendReviewChain>().AsSingle();
  container.Bind<CloseRateUsChain>().AsSingle();
  container.DeclareSignal<SetRatingSignal>();
  container.DeclareSignal<SendReviewSignal>();
  container.BindSignal<SetRatingSignal>()
      .ToMethod<SetRatingCommand>([](SetRatingCommand& c, SetRatingSignal& s) { c.Run(s.rating); })
      .FromResolve();
  container.BindSignal<SendReviewSignal>()
      .ToMethod<SendReviewChain>([](SendReviewChain& c, SendReviewSignal&) { c.Run(); })
      .FromResolve();
  // A back press runs the closing chain here, not the close command on its own. The popup's close
  // button fires the same signal, so both ways out do the same work.
  container.BindSignal<core::HardwareBackPressSignal>()
      .ToMethod<CloseRateUsChain>(
          [](CloseRateUsChain& c, core::HardwareBackPressSignal&) { c.Run(); })
      .FromResolve();
}

}  // namespace lobby
