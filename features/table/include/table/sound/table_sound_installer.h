#pragma once
// The table's own sounds (the draw sounds, the game music) played through the client's one
// sound player. Frame loop only.

#include <memory>

#include "engine/container.h"
#include "kit/sound/sound_player.h"
#include "table/model/table_sounds.h"

namespace game {

// Plays each table sound as the client sound of the same number; null player: silent.
class KitTableSoundPlayer final : public ITableSoundPlayer {
 public:
  explicit KitTableSoundPlayer(std::shared_ptr<core::ISoundPlayer> sounds)
      : sounds_(std::move(sounds)) {}
  void Play(TableSound sound) override;

 private:
  std::shared_ptr<core::ISoundPlayer> sounds_;
};

// Binds ITableSoundPlayer, single, over the core::ISoundPlayer of this container or one above
// it; without one the table stays silent.
class TableSoundInstaller {
 public:
  void operator()(engine::Container& container) const { InstallBindings(container); }
  void InstallBindings(engine::Container& container) const;
};

}  // namespace game
