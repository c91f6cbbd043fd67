#pragma once
// Binds the scene "Shop" in its container: the shop model, its commands and the runner of new
// bundles replies; on the scene's activation the catalogue is rebuilt, the bundles read once
// and the bars set (main bottom bar with the shop marked, balances-only top bar); on its
// deactivation the content is hidden; the purchasing loader and the purchase animation follow
// the store's signals. Frame loop only.
//
// Needs, from the project container, the store bindings (store::InstallStore), the player
// model and the messaging bindings.

#include <functional>

#include "engine/container.h"

namespace store {

class ShopInstaller {
 public:
  // `bind_views` binds views::IShopView and the ShopPresenter (none in headless tests).
  explicit ShopInstaller(std::function<void(engine::Container&)> bind_views = {})
      : bind_views_(std::move(bind_views)) {}
  void InstallBindings(engine::Container& container) const;

 private:
  std::function<void(engine::Container&)> bind_views_;
};

}  // namespace store
