#pragma once
// The scene "PromoVip": the model, the presenter, the four commands and their signals (the
// offers rebuilt on every activation of the scene), the purchase loader's mirror and the back
// press that closes the popup into the previous context. The scene binds the view
// (views::IPromoVipView) before this runs; the shop settings are read from the cached shop
// reply unless a source (IVipProductsSource) is bound above. The policy and terms pages are on
// the web service's host unless VipPageAddresses is bound above. Frame loop only.

#include "engine/container.h"

namespace store {

struct PromoVipInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace store
