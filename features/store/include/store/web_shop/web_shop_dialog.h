#pragma once
// The web-shop dialog ("WebShop Popup"): a two-button confirmation that a caller which loaded
// the scene obtains through the resource locator (core::IShowWebShopDialogCommand) and awaits.
// Execute(token) shows the popup and waits for the first press: true for confirm, false for
// close. However the wait ends (a press, the caller's cancellation, the scene hidden, an
// error) the popup is hidden and the scene unloaded, both to their end, before the answer, the
// cancellation or the error reaches the caller; each run needs the scene loaded again. A
// cancellation while the popup is being shown reaches the caller at once. Frame loop only.

#include <memory>

#include "core/commands/completion_sources.h"
#include "core/presenters/disposable_presenter.h"
#include "core/scenes/async_scene_commands.h"
#include "core/scenes/scoped_cancellation_source.h"
#include "core/startup/popup_commands.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "store/views/web_shop_dialog_view.h"

namespace store {

// The player's answer: true for confirm.
class WebShopDialogAnswer final : public core::ScopedCompletionSource<bool> {};

class WebShopDialogPresenter final : public core::DisposablePresenter,
                                     public engine::IInitializable,
                                     public views::IWebShopDialogViewDelegate {
 public:
  using Inject = engine::Inject<views::IWebShopDialogView, WebShopDialogAnswer>;
  WebShopDialogPresenter(std::shared_ptr<views::IWebShopDialogView> view,
                         std::shared_ptr<WebShopDialogAnswer> answer)
      : view_(std::move(view)), answer_(std::move(answer)) {}
  ~WebShopDialogPresenter() override;

  void Initialize() override;
  void OnConfirm() override { answer_->TrySetResult(true); }
  void OnClose() override { answer_->TrySetResult(false); }

 private:
  std::shared_ptr<views::IWebShopDialogView> view_;
  std::shared_ptr<WebShopDialogAnswer> answer_;
};

class ShowWebShopDialogCommand final : public core::IShowWebShopDialogCommand {
 public:
  using Inject =
      engine::Inject<core::next::ActivateLoadedSceneAsyncChain,
                     core::next::DeactivateLoadedSceneAsyncChain, core::next::UnloadSceneCommand,
                     core::SceneScopeCancellationSource, WebShopDialogAnswer>;
  ShowWebShopDialogCommand(std::shared_ptr<core::next::IActionCommandAsync<std::string>> activate,
                           std::shared_ptr<core::next::IActionCommandAsync<std::string>> deactivate,
                           std::shared_ptr<core::next::IActionCommandAsync<std::string>> unload,
                           std::shared_ptr<core::SceneScopeCancellationSource> scope,
                           std::shared_ptr<WebShopDialogAnswer> answer)
      : activate_(std::move(activate)),
        deactivate_(std::move(deactivate)),
        unload_(std::move(unload)),
        scope_(std::move(scope)),
        answer_(std::move(answer)) {}

  engine::Task<bool> Execute(engine::CancellationToken token) override;

 private:
  std::shared_ptr<core::next::IActionCommandAsync<std::string>> activate_;
  std::shared_ptr<core::next::IActionCommandAsync<std::string>> deactivate_;
  std::shared_ptr<core::next::IActionCommandAsync<std::string>> unload_;
  std::shared_ptr<core::SceneScopeCancellationSource> scope_;
  std::shared_ptr<WebShopDialogAnswer> answer_;
};

// The scene's installer: the answer, the presenter and the command, provided to the
// project-wide locator while the scene is loaded. The scene binds the view first.
struct WebShopPopupInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace store
