/*
 * Pairs a reward tile with a sprite loader and shows each picture the loader delivers on that
 * tile. The container owns both, and the loader's callback holds only a raw tile pointer, so it
 * must not fire once the tile is gone.
 */
#include "kit/reward_containers/reward_container.h"

#include <utility>

namespace core::reward_containers {

CurrencyRewardContainer::CurrencyRewardContainer(std::unique_ptr<ICurrencyTileObject> tile,
                                                 std::unique_ptr<kit::RemoteSpriteProvider> loader)
    : tile_(std::move(tile)), loader_(std::move(loader)) {
  // Read from tile_, because the parameter is empty after the move.
  ITileObject* shown = tile_.get();
  loader_->on_loaded = [shown](kit::TexturePtr picture) { shown->ShowPicture(std::move(picture)); };
}

ItemRewardContainer::ItemRewardContainer(std::unique_ptr<ITileObject> tile,
                                         std::unique_ptr<kit::RemoteSpriteProvider> loader)
    : tile_(std::move(tile)), loader_(std::move(loader)) {
  ITileObject* shown = tile_.get();
  loader_->on_loaded = [shown](kit::TexturePtr picture) { shown->ShowPicture(std::move(picture)); };
}

}  // namespace core::reward_containers
