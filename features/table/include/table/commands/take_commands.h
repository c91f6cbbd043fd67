#pragma once
// Drawing from the boneyard and saying Ready. Game commands; frame loop only.

#include <memory>
#include <vector>

#include "engine/container.h"
#include "table/commands/game_command.h"
#include "table/model/boneyard.h"
#include "table/model/players.h"
#include "table/model/table_sounds.h"

namespace game {

// The slots the local player drew from this turn, in click order. The server does not echo a
// player's own draw, but should it ever, the Take handler recognises the slot here and draws
// nothing twice. One per scene; emptied at each turn start and each clearing of the table.
struct LocalDraws {
  std::vector<int> slots;
  // Forgets the slot and says whether it was there.
  bool Consume(int slot);
};

// Draws the next announced bone for a click on ClickedIndexCache: the slot empties, the first
// of BonesToBeTaken joins the local hand (the server's order decides the bone, not the slot),
// BoneDrawFinal for the last announced bone (the boneyard then closes), else BoneDraw.
// CommandWasNotInitialized without a clicked slot; Unspecified when nothing is announced.
class ClientTakeCommand final : public GameCommand {
 public:
  using Inject =
      engine::Inject<IBoneyard, IPlayers, LocalDraws, engine::Optional<ITableSoundPlayer>>;
  ClientTakeCommand(std::shared_ptr<IBoneyard> boneyard, std::shared_ptr<IPlayers> players,
                    std::shared_ptr<LocalDraws> draws, std::shared_ptr<ITableSoundPlayer> sounds)
      : boneyard_(std::move(boneyard)),
        players_(std::move(players)),
        draws_(std::move(draws)),
        sounds_(std::move(sounds)) {}
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<IBoneyard> boneyard_;
  std::shared_ptr<IPlayers> players_;
  std::shared_ptr<LocalDraws> draws_;
  std::shared_ptr<ITableSoundPlayer> sounds_;
};

}  // namespace game
