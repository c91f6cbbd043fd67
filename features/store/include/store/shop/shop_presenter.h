#pragma once
// The shop screen's presenter: categories follow the model's flags, every pack added to the
// coin or ticket list becomes a card (row index / 3), every bundle a banner in reply order,
// cleared lists reset their category, a rebuilt catalogue scrolls to the top and shows the
// content. A card's or banner's press buys its product unless its purchase runs already; the
// VIP ribbon opens the VIP popup. Frame loop only.

#include <memory>
#include <vector>

#include "core/settings/client_info.h"
#include "engine/disposable.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "kit/overlay_animation/overlay_animation.h"
#include "store/offers/offer_view.h"
#include "store/shop/shop_model.h"
#include "store/views/shop_view.h"

namespace store {

// The card of a pack: the picture with its fallback, the amounts, the bonus, the price, the
// promo badge and the currency icon.
views::ProductCardViewData MakeCardViewData(const AbstractProduct& product);

class ShopPresenter final : public views::IShopViewDelegate,
                            public engine::IInitializable,
                            public engine::IDisposable {
 public:
  using Inject = engine::Inject<IShop, views::IShopView, engine::SignalBus,
                                engine::Optional<core::overlay_animation::OverlayAnimationData>,
                                engine::Optional<core::IClientInfo>>;
  ShopPresenter(std::shared_ptr<IShop> shop, std::shared_ptr<views::IShopView> view,
                std::shared_ptr<engine::SignalBus> bus,
                std::shared_ptr<core::overlay_animation::OverlayAnimationData> overlay,
                std::shared_ptr<core::IClientInfo> client)
      : shop_(std::move(shop)),
        view_(std::move(view)),
        bus_(std::move(bus)),
        overlay_(std::move(overlay)),
        client_(std::move(client)) {}
  ~ShopPresenter() override { Dispose(); }

  void Initialize() override;
  void Dispose() override;

  void OnCardPressed(views::ShopCategory category, int index, float x, float y) override;
  void OnBannerBuyPressed(int index) override;
  void OnVipRibbonPressed() override;

 private:
  struct Banner {
    BundlePtr bundle;
    std::unique_ptr<offers::OfferView> offer;
  };
  void WatchPacks(views::ShopCategory category, engine::ReactiveCollection<ProductPtr>& list,
                  std::vector<engine::Disposable>& cards);
  void ShowCard(views::ShopCategory category, int index, const ProductPtr& item,
                std::vector<engine::Disposable>& cards);
  void ShowBanner(int index, const BundlePtr& bundle);
  engine::ReactiveCollection<ProductPtr>& ListOf(views::ShopCategory category);

  std::shared_ptr<IShop> shop_;
  std::shared_ptr<views::IShopView> view_;
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<core::overlay_animation::OverlayAnimationData> overlay_;
  std::shared_ptr<core::IClientInfo> client_;
  engine::CompositeDisposable subscriptions_;
  std::vector<engine::Disposable> coin_cards_;
  std::vector<engine::Disposable> ticket_cards_;
  std::vector<Banner> banners_;
  engine::CompositeDisposable banner_subscriptions_;
  bool disposed_ = false;
};

}  // namespace store
