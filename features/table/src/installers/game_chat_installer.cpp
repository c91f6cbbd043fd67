/*
 * Binds a shared copy of the chat bubbles and installs the chat presenter if one is set.
 */
#include "table/installers/game_chat_installer.h"

namespace game {

void GameChatInstaller::InstallBindings(engine::Container& container) const {
  container.Bind<GameChatBubbles>().FromInstance(std::make_shared<GameChatBubbles>(bubbles_));
  if (chat_presenter_) container.Install(chat_presenter_);
}

}  // namespace game
