#pragma once
// The chat bubbles of the scene "Game": the local player's bubble view, one per opponent seat
// (seat order of the players' OtherPlayers), and the chat presenter's bindings. Frame loop
// (installers run before the container starts).

#include <array>
#include <memory>

#include "engine/container.h"
#include "table/views/bubble_view.h"

namespace game {

struct GameChatBubbles {
  std::shared_ptr<views::IBubbleView> local;
  std::array<std::shared_ptr<views::IBubbleView>, 3> opponents;
};

class GameChatInstaller {
 public:
  // `chat_presenter` binds the table's chat presenter over the bubbles (none: bubbles only).
  GameChatInstaller(GameChatBubbles bubbles, engine::Installer chat_presenter = {})
      : bubbles_(std::move(bubbles)), chat_presenter_(std::move(chat_presenter)) {}

  void InstallBindings(engine::Container& container) const;

 private:
  GameChatBubbles bubbles_;
  engine::Installer chat_presenter_;
};

}  // namespace game
