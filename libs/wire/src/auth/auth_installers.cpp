/*
 * Registers the sign-in code and account deletion features in a container and ties their signals
 * to commands. Each function returns an installer that does nothing until it is run on a
 * container. The signal handlers resolve their command when the signal arrives, not during
 * installation.
 */
#include "wire/auth/auth_installers.h"

#include "core/composition/resource_locator.h"
#include "core/feature_signals/account_signals.h"
#include "wire/auth/auth_signals.h"
#include "wire/auth/external_auth_commands.h"
#include "wire/auth/external_auth_model.h"

namespace core::auth {

engine::Installer ExternalAuthInstaller() {
  return [](engine::Container& container) {
    container.BindInterfacesTo<ExternalAuthModel>().AsSingle();
    container.Bind<SendRequestForExternalAuthCodeCommand>().AsSingle();
    container.Bind<ShowAuthCodeSystemMessageCommand>().AsSingle();
    using Locator = ResourceLocator<ISystemMessageLauncher>;
    // The provider and the assigner are bound together to one single Locator, so that a popup
    // launcher assigned through one interface is found through the other.
    container
        .BindInterfacesTo<Locator, IResourceProvider<ISystemMessageLauncher>,
                          IResourceAssigner<ISystemMessageLauncher>>()
        .AsSingle();
    container.DeclareSignal<AuthCodeReceivedSignal>();
    container.BindSignal<AuthCodeReceivedSignal>().ToFunction(
        [&container](AuthCodeReceivedSignal& signal) {
          container.Resolve<ShowAuthCodeSystemMessageCommand>()->Execute(signal.code);
        });
  };
}

engine::Installer AccountDeletionInstaller(AccountDeletionSettings settings) {
  return [settings = std::move(settings)](engine::Container& container) {
    // The captured settings are copied, not moved, so the installer can be run again and each
    // container gets its own instance.
    container.BindInstance(std::make_shared<AccountDeletionSettings>(settings));
    container.Bind<AccountDeletionRequest>().AsSingle();
    container.Bind<DeleteAccountRequestCommand>().AsSingle();
    // Bound but not declared by this installer, unlike AuthCodeReceivedSignal above.
    container.BindSignal<AccountDeletionConfirmedSignal>().ToFunction(
        [&container](AccountDeletionConfirmedSignal&) {
          container.Resolve<DeleteAccountRequestCommand>()->Execute();
        });
  };
}

}  // namespace core::auth
