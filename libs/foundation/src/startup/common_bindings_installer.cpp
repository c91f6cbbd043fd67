/*
 * Registers a resource locator in the container for each of eight interfaces: popup and dialog
 * commands and two sequence chains. It holds no state and implements none of them; an interface
 * added to this group needs its own call here.
 */
#include "core/startup/common_bindings_installer.h"

#include "core/composition/container_extensions.h"
#include "core/startup/popup_commands.h"

namespace core {

void CommonBindingsInstaller::InstallBindings(engine::Container& container) {
  ContainerExtensions::RegisterResourceLocator<IRoulettePopupCommand>(container);
  ContainerExtensions::RegisterResourceLocator<IRewardsPopupCommand>(container);
  ContainerExtensions::RegisterResourceLocator<IBuyProductSequenceChain>(container);
  ContainerExtensions::RegisterResourceLocator<ISystemMessageSequenceChain>(container);
  ContainerExtensions::RegisterResourceLocator<IShowWebShopDialogCommand>(container);
  ContainerExtensions::RegisterResourceLocator<IDailyChestPopupCommand>(container);
  ContainerExtensions::RegisterResourceLocator<IChangeMissionPopupCommand>(container);
  ContainerExtensions::RegisterResourceLocator<IAuthSocialPopupCommand>(container);
}

}  // namespace core
