#pragma once
// The settings popup's sign-in code button: pressing it requests a code; during the cooldown
// the button is not interactable and its caption counts the seconds down; afterwards it reads
// the translation of "auth_code_btn_caption" again, in the same frame. Frame loop only.

#include <memory>
#include <string>

#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "wire/auth/external_auth_commands.h"
#include "wire/auth/external_auth_model.h"

namespace core::auth {

// What the player does with the button.
class IGenerateAuthCodeViewDelegate {
 public:
  virtual ~IGenerateAuthCodeViewDelegate() = default;
  virtual void OnRequestCodePressed() = 0;
};

// A passive view: the presenter sets what it shows and hears its presses.
class IGenerateAuthCodeView {
 public:
  virtual ~IGenerateAuthCodeView() = default;
  // Null stops the presses from reaching anyone.
  virtual void SetDelegate(IGenerateAuthCodeViewDelegate* delegate) = 0;
  virtual void SetButtonInteractable(bool interactable) = 0;
  virtual void SetButtonCaption(const std::string& caption) = 0;
};

class ExternalAuthPresenter final : public DisposablePresenter,
                                    public engine::IInitializable,
                                    public IGenerateAuthCodeViewDelegate {
 public:
  using Inject = engine::Inject<IExternalAuthModelReactive, IGenerateAuthCodeView,
                                SendRequestForExternalAuthCodeCommand>;
  ExternalAuthPresenter(std::shared_ptr<IExternalAuthModelReactive> model,
                        std::shared_ptr<IGenerateAuthCodeView> view,
                        std::shared_ptr<SendRequestForExternalAuthCodeCommand> command);

  void Initialize() override;
  void OnRequestCodePressed() override { command_->Execute(); }

 private:
  void ShowCaption();

  std::shared_ptr<IExternalAuthModelReactive> model_;
  std::shared_ptr<IGenerateAuthCodeView> view_;
  std::shared_ptr<SendRequestForExternalAuthCodeCommand> command_;
};

}  // namespace core::auth
