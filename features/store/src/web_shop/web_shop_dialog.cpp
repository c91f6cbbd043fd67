#include "store/web_shop/web_shop_dialog.h"

#include <exception>
#include <string>

#include "core/composition/container_extensions.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"

namespace store {

WebShopDialogPresenter::~WebShopDialogPresenter() {
  view_->SetDelegate(nullptr);
}

void WebShopDialogPresenter::Initialize() {
  using core::LocalizationManager;
  view_->SetDelegate(this);
  view_->SetTexts({LocalizationManager::GetTranslation("web_shop/title"),
                   LocalizationManager::GetTranslation("web_shop/message"),
                   LocalizationManager::GetTranslation("web_shop/confirm"),
                   LocalizationManager::GetTranslation("web_shop/close")});
}

engine::Task<bool> ShowWebShopDialogCommand::Execute(engine::CancellationToken token) {
  const std::string scene(core::SceneNames::PopupWebShop);
  // A cancellation here goes to the caller at once: nothing was shown yet.
  auto shown = activate_->Execute(scene, token);
  co_await shown;
  // Keep what the rest needs: unloading the scene ends this command's container.
  auto answer_source = answer_;
  auto deactivate = deactivate_;
  auto unload = unload_;
  auto linked = engine::CancellationSource::CreateLinked({token, scope_->Token()});
  std::exception_ptr failure;
  bool answer = false;
  try {
    answer_source->Initialize(linked.Token());
    auto press = answer_source->Task();
    answer = co_await press;
  } catch (...) {
    failure = std::current_exception();
  }
  linked.Cancel();
  answer_source->Dispose();
  // Hidden and unloaded to their end, whatever the caller's token says.
  auto hide = deactivate->Execute(scene, engine::CancellationToken());
  co_await hide;
  auto gone = unload->Execute(scene, engine::CancellationToken());
  try {
    co_await gone;
  } catch (const engine::TaskCancelled&) {
    // Asked without a token, the wait ends so only when the unload takes this command's own
    // container down with it: the scene is gone.
  }
  if (failure) std::rethrow_exception(failure);
  co_return answer;
}

void WebShopPopupInstaller::InstallBindings(engine::Container& container) {
  container.Bind<WebShopDialogAnswer>().AsSingle();
  container.BindInterfacesTo<WebShopDialogPresenter>().AsSingle();
  container.Bind<core::IShowWebShopDialogCommand, ShowWebShopDialogCommand>().AsSingle();
  core::ContainerExtensions::RegisterSingletonResourceProvider<core::IShowWebShopDialogCommand>(
      container);
}

}  // namespace store
