#pragma once
// The rate-us popup's commands and chains, and the platform services they use. Frame loop
// only.
//
//   ShowRateUsCommand      Lobby  only when the server asked: the request is cleared, the
//                                 rating reset, the lobby deactivated and "RateUs_Popup" shown;
//                                 otherwise Failure(Unspecified), nothing shown
//   SetRatingCommand       any    stores the rating
//   ResetRatingCommand     any    stores None
//   ProcessRateUsCommand   any    reports the rating with custom operation 51, {0: rate} (0 for
//                                 None, 1, 3 or 5); no reply is read
//   SendReviewCommand      any    disappointed or average: the feedback mail; excellent: the
//                                 store's review prompt; None: Failure(Unspecified)
//   SendReviewChain               report, close, act on the rating (each after any result)
//   CloseRateUsChain              reset, report (0), close

#include <memory>
#include <string>
#include <string_view>

#include "core/commands/command_chain.h"
#include "core/commands/execution_guard.h"
#include "core/commands/runnable_command.h"
#include "core/scenes/close_popup_commands.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/settings/client_info.h"
#include "engine/container.h"
#include "lobby/api/neighbour_commands.h"
#include "lobby/models/rate_us_model.h"
#include "wire/messaging/sender.h"

namespace lobby {

// The platform's in-app store review flow.
class IStoreReview {
 public:
  virtual ~IStoreReview() = default;
  virtual void RequestStoreReview() = 0;
};

// The system's mail client, given a mailto address.
class IMailComposer {
 public:
  virtual ~IMailComposer() = default;
  virtual void Compose(const std::string& mailto) = 0;
};

// What the feedback mail says about the client; the build's settings.
struct FeedbackMailSettings {
  std::string support_address = "support@tessoria.example";
  std::string version;
  std::string platform;
  std::string product_name = "Tessoria";
  std::string device_model;
};

// The report's rate: 2 x state - 1 for a rating, 0 for None.
int RateOf(RateUsState state);

// URL escaping of UTF-8 text: letters, digits and "-_." stay, a space becomes "%20", every
// other byte "%XX".
std::string EscapeMailText(std::string_view text);

// "mailto:" + the address + "?subject=" + the escaped subject + "&body=" + the escaped body.
std::string FeedbackMailAddress(const FeedbackMailSettings& settings, const std::string& user_id);

class ShowRateUsCommand final : public core::RunnableCommand, public IShowRateUsCommand {
 public:
  using Inject =
      engine::Inject<IRateUsModel, core::SceneTransitionController, core::IContextManger>;
  ShowRateUsCommand(std::shared_ptr<IRateUsModel> model,
                    std::shared_ptr<core::SceneTransitionController> scenes,
                    std::shared_ptr<core::IContextManger> contexts)
      : model_(std::move(model)), scenes_(std::move(scenes)), contexts_(std::move(contexts)) {}
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::Lobby;
  }
  core::ExecutionResult Execute() override;
  // Runs it through the executor.
  core::ExecutionResult Show() override;

 private:
  std::shared_ptr<IRateUsModel> model_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<core::IContextManger> contexts_;
};

class SetRatingCommand final : public core::RunnableCommandWith<RateUsState> {
 public:
  using Inject = engine::Inject<IRateUsModel>;
  explicit SetRatingCommand(std::shared_ptr<IRateUsModel> model) : model_(std::move(model)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute(RateUsState rating) override;

 private:
  std::shared_ptr<IRateUsModel> model_;
};

class ResetRatingCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IRateUsModel>;
  explicit ResetRatingCommand(std::shared_ptr<IRateUsModel> model) : model_(std::move(model)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IRateUsModel> model_;
};

class ProcessRateUsCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IRateUsModel, core::ISender>;
  ProcessRateUsCommand(std::shared_ptr<IRateUsModel> model, std::shared_ptr<core::ISender> sender)
      : model_(std::move(model)), sender_(std::move(sender)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IRateUsModel> model_;
  std::shared_ptr<core::ISender> sender_;
};

class SendReviewCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IRateUsModel, IStoreReview, IMailComposer, core::IClientInfo,
                                FeedbackMailSettings>;
  SendReviewCommand(std::shared_ptr<IRateUsModel> model, std::shared_ptr<IStoreReview> review,
                    std::shared_ptr<IMailComposer> mail,
                    std::shared_ptr<core::IClientInfo> client_info,
                    std::shared_ptr<FeedbackMailSettings> settings)
      : model_(std::move(model)),
        review_(std::move(review)),
        mail_(std::move(mail)),
        client_info_(std::move(client_info)),
        settings_(std::move(settings)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IRateUsModel> model_;
  std::shared_ptr<IStoreReview> review_;
  std::shared_ptr<IMailComposer> mail_;
  std::shared_ptr<core::IClientInfo> client_info_;
  std::shared_ptr<FeedbackMailSettings> settings_;
};

class SendReviewChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<ProcessRateUsCommand, core::ClosePopupCommand, SendReviewCommand>;
  SendReviewChain(std::shared_ptr<ProcessRateUsCommand> report,
                  std::shared_ptr<core::ClosePopupCommand> close,
                  std::shared_ptr<SendReviewCommand> review)
      : core::CommandChain(std::move(report)) {
    auto rest = core::ToChain(std::move(close));
    rest->Then(std::move(review));
    Then(std::move(rest));
  }
};

class CloseRateUsChain final : public core::CommandChain {
 public:
  using Inject = engine::Inject<ResetRatingCommand, ProcessRateUsCommand, core::ClosePopupCommand>;
  CloseRateUsChain(std::shared_ptr<ResetRatingCommand> reset,
                   std::shared_ptr<ProcessRateUsCommand> report,
                   std::shared_ptr<core::ClosePopupCommand> close)
      : core::CommandChain(std::move(reset)) {
    auto rest = core::ToChain(std::move(report));
    rest->Then(std::move(close));
    Then(std::move(rest));
  }
};

// The rate-us popup's choice and send: what its presenter fires.
struct SetRatingSignal {
  RateUsState rating = RateUsState::None;
};
struct SendReviewSignal {};

// The scene installer of "RateUs_Popup": the commands and chains above, the close command for
// context Popup_RateUs, SetRatingSignal and SendReviewSignal declared and bound, and
// HardwareBackPressSignal to the close chain. The project binds the model, the sender, the
// client info, IStoreReview, IMailComposer and FeedbackMailSettings.
struct RateUsInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace lobby
