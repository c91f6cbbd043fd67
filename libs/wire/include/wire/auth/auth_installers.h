#pragma once
// The project-wide bindings of the external sign-in code and of account deletion. Frame loop
// (installers run before the container starts).
//
// ExternalAuthInstaller binds the cooldown model by its interfaces, the request and show
// commands, and the locator through which the system-message popup's scene provides its
// ISystemMessageLauncher; it declares AuthCodeReceivedSignal and binds it to showing the code.
// It needs ISender and engine::FrameLoop bound. The settings popup's own installer binds its
// view as IGenerateAuthCodeView and the ExternalAuthPresenter.
//
// AccountDeletionInstaller binds the request and the command and binds
// AccountDeletionConfirmedSignal to the command. It needs IPlayerGlobalData, IClientInfo and
// IWebServiceClient bound, and AccountDeletionConfirmedSignal and LogoutSignal declared.

#include "engine/container.h"
#include "wire/auth/account_deletion.h"

namespace core::auth {

engine::Installer ExternalAuthInstaller();
engine::Installer AccountDeletionInstaller(AccountDeletionSettings settings = {});

}  // namespace core::auth
