/*
 * Plays table sounds through the client's sound player, which is looked up when the container
 * creates the table's own player.
 */
#include "table/sound/table_sound_installer.h"

#include <utility>

namespace game {

void KitTableSoundPlayer::Play(TableSound sound) {
  // The table's list carries the client list's numbers.
  if (sounds_) sounds_->Play(static_cast<core::Sounds>(static_cast<std::int32_t>(sound)));
}

void TableSoundInstaller::InstallBindings(engine::Container& container) const {
  container.Bind<ITableSoundPlayer>().AsSingle().FromMethod([](engine::Container& c) {
    // The lookup may find nothing; Play then does nothing.
    return std::make_shared<KitTableSoundPlayer>(c.TryResolve<core::ISoundPlayer>());
  });
}

}  // namespace game
