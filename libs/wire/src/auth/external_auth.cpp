/*
 * Lets the player request a sign-in code, limits how often, and shows the code when it arrives.
 * The button's command starts the cool-down in the model and sends the request; the presenter
 * watches the model and turns its timer into the button's state and caption. The reply takes
 * another path: a separate command receives the code and hands a filled popup request to the
 * launcher.
 */
#include <chrono>
#include <exception>

#include "core/localization/localization_manager.h"
#include "core/utils/timer_text.h"
#include "engine/log.h"
#include "wire/auth/external_auth_commands.h"
#include "wire/auth/external_auth_model.h"
#include "wire/auth/external_auth_presenter.h"
#include "wire/messaging/network_request_factory.h"

namespace core::auth {

ExternalAuthModel::ExternalAuthModel(std::shared_ptr<engine::FrameLoop> loop)
    : loop_(std::move(loop)), timer_(*loop_) {}

SystemMessageConfigurationSignal AuthCodeRequest(const std::string& code) {
  SystemMessageConfigurationSignal request;
  request.system_message_type = SystemMessageConfigurationSignal::Type::AuthCode;
  request.title_text = LocalizationManager::GetTranslation("system/auth_code_title");
  request.is_icon_active = true;
  request.message_text = "<SIZE=92>" + code;
  request.is_green_button_active = true;
  request.green_button_text = LocalizationManager::GetTranslation("system/auth_code_ok_btn");
  request.reward_type = -1;
  request.is_back_button_active = true;
  request.use_blur = true;
  return request;
}

void SendRequestForExternalAuthCodeCommand::Execute() {
  if (auth_model_->IsTimerRunning()) return;
  // The cool-down is set before sending and does not depend on the result: the sender reports
  // nothing back, so a request that never leaves still uses it up.
  auth_model_->SetTimeToReset(kCooldownTime);
  sender_->OpCustomCommand(MasterCode::RequestExternalAuth, NetworkRequestFactory::Empty());
}

void ShowAuthCodeSystemMessageCommand::Execute(std::string code) {
  // Declared outside the try block so that a throwing Get and a null result both end in the one
  // check below.
  std::shared_ptr<ISystemMessageLauncher> launcher;
  try {
    launcher = system_message_->Get();
  } catch (const std::exception&) {
    // No scene has ever provided the popup.
  }
  if (!launcher) {
    engine::Log::Channel(engine::log_channels::kAccounts)
        .Warn("A sign-in code arrived, but the system message popup is not loaded: not shown");
    return;
  }
  launcher->Launch(AuthCodeRequest(code));
}

ExternalAuthPresenter::ExternalAuthPresenter(
    std::shared_ptr<IExternalAuthModelReactive> model, std::shared_ptr<IGenerateAuthCodeView> view,
    std::shared_ptr<SendRequestForExternalAuthCodeCommand> command)
    : model_(std::move(model)), view_(std::move(view)), command_(std::move(command)) {}

void ExternalAuthPresenter::Initialize() {
  view_->SetDelegate(this);
  // The view holds a plain pointer to this presenter, so disposal clears it. The lambda keeps its
  // own reference to the view for that purpose.
  disposables_.Add([view = view_] { view->SetDelegate(nullptr); });
  disposables_.Add(model_->IsTimerRunningValue().Value().Subscribe([this](const bool& running) {
    view_->SetButtonInteractable(!running);
    ShowCaption();
  }));
  disposables_.Add(model_->TimeToResetValue().Changes().Subscribe([this](const int&) {
    // The remaining time can change while the timer is stopped; the caption then stays the
    // translated one.
    if (model_->IsTimerRunningValue().Get()) ShowCaption();
  }));
}

void ExternalAuthPresenter::ShowCaption() {
  if (model_->IsTimerRunningValue().Get()) {
    // The model's value is taken as whole seconds.
    view_->SetButtonCaption(
        utils::TimerTextFormatter(std::chrono::seconds(model_->TimeToResetValue().Get())));
  } else {
    view_->SetButtonCaption(LocalizationManager::GetTranslation("auth_code_btn_caption"));
  }
}

}  // namespace core::auth
