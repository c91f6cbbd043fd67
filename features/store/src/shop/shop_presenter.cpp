/*
 * Connects the shop model to its view and turns presses into buy signals. Initialize draws the
 * items that exist and then follows additions, resets, category flags and purchase state. A press
 * is checked against the current list and fired as PressBuySignal; the resulting change of
 * is_purchasing comes back through the subscriptions and redraws the card or banner. Subscriptions
 * for cards and banners are kept apart from the general ones so that a list reset can drop them
 * alone.
 */
#include "store/shop/shop_presenter.h"

#include "core/feature_signals/navigation_signals.h"
#include "core/feature_signals/store_signals.h"
#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"

namespace store {
namespace {

using views::ShopCategory;

std::string T(std::string_view term) {
  return core::LocalizationManager::GetTranslation(term);
}

}  // namespace

// Builds the whole card from the product's present state, for both the first drawing and later
// updates. With a previous amount of 100 and a current one of 120, both values are shown; with a
// previous amount of 0, the old value is hidden and empty.
views::ProductCardViewData MakeCardViewData(const AbstractProduct& product) {
  views::ProductCardViewData card;
  const bool coins = product.Type() == ProductType::Coins;
  const bool tickets = product.Type() == ProductType::Tickets;
  card.preview = product.preview;
  card.fallback_preview = coins ? "Shop/coins_default" : "Shop/shop_default";
  card.old_value_shown = product.previous_amount > 0;
  card.old_value = card.old_value_shown ? std::to_string(product.previous_amount) : std::string();
  card.current_value = std::to_string(product.current_amount);
  // If the translated template cannot be formatted, the bonus text is empty and the card is still
  // shown.
  card.bonus = product.extra > 0
                   ? core::TryFormatComposite(
                         T("bonus"), std::vector<std::string>{std::to_string(product.extra)})
                         .value_or(std::string())
                   : std::string();
  card.price = product.localized_price;
  card.most_popular = product.promo == PromoType::MostPopular;
  card.best_deal = product.promo == PromoType::BestDeal;
  card.most_popular_text = T("shop/most_popular");
  card.best_deal_text = T("shop/best_deal");
  card.currency = tickets ? views::CardCurrency::Tickets
                  : coins ? views::CardCurrency::Coins
                          : views::CardCurrency::None;
  card.purchasing = product.is_purchasing.Get();
  return card;
}

void ShopPresenter::Initialize() {
  view_->SetDelegate(this);
  view_->SetTexts(T("shop/offers"), T("shop/coins"), T("shop/tickets"), T("shop/vip_ribbon"));
  auto follow = [this](engine::ReactiveProperty<bool>& flag, ShopCategory category) {
    subscriptions_.Add(flag.Value().Subscribe(
        [this, category](bool on) { view_->SetCategoryShown(category, on); }));
  };
  follow(shop_->IsCoinsCategoryActive(), ShopCategory::Coins);
  follow(shop_->IsTicketsCategoryActive(), ShopCategory::Tickets);
  follow(shop_->IsBundlesCategoryActive(), ShopCategory::Bundles);
  WatchPacks(ShopCategory::Coins, shop_->Coins(), coin_cards_);
  WatchPacks(ShopCategory::Tickets, shop_->Tickets(), ticket_cards_);
  // Bundles that were added before this presenter started raise no add event for it, so they are
  // drawn by hand first.
  for (std::size_t i = 0; i < shop_->Bundles().Count(); ++i) {
    ShowBanner(static_cast<int>(i), shop_->Bundles()[i]);
  }
  subscriptions_.Add(shop_->Bundles().ObserveAdd().Subscribe(
      [this](const engine::CollectionAddEvent<BundlePtr>& added) {
        ShowBanner(static_cast<int>(added.index), added.value);
      }));
  subscriptions_.Add(shop_->Bundles().ObserveReset().Subscribe([this](const engine::Unit&) {
    // Subscriptions go before the banners because their callbacks hold raw pointers to the offers
    // that the banners own.
    banner_subscriptions_.Clear();
    banners_.clear();
    view_->ClearBanners();
  }));
  // A rebuild sets the flag to false and then true. The false step is ignored, so the content
  // appears scrolled to the top once the packs are in place.
  subscriptions_.Add(shop_->IsInitialized().Value().Subscribe([this](bool ready) {
    if (!ready) return;
    view_->ScrollToTop();
    view_->SetContentShown(true);
  }));
}

// The callbacks keep a reference to cards, so it must outlive the subscriptions; the callers pass
// member vectors.
void ShopPresenter::WatchPacks(ShopCategory category, engine::ReactiveCollection<ProductPtr>& list,
                               std::vector<engine::Disposable>& cards) {
  for (std::size_t i = 0; i < list.Count(); ++i) {
    ShowCard(category, static_cast<int>(i), list[i], cards);
  }
  subscriptions_.Add(list.ObserveAdd().Subscribe(
      [this, category, &cards](const engine::CollectionAddEvent<ProductPtr>& added) {
        ShowCard(category, static_cast<int>(added.index), added.value, cards);
      }));
  subscriptions_.Add(list.ObserveReset().Subscribe([this, category, &cards](const engine::Unit&) {
    // The indexes in these subscriptions refer to the old cards, so they are disposed before new
    // cards take the same positions.
    for (auto& card : cards) card.Dispose();
    cards.clear();
    view_->ResetCategory(category);
  }));
}

void ShopPresenter::ShowCard(ShopCategory category, int index, const ProductPtr& item,
                             std::vector<engine::Disposable>& cards) {
  view_->AddCard(category, index, MakeCardViewData(*item));
  // A weak pointer avoids a cycle: the product owns is_purchasing, whose subscription would
  // otherwise own the product.
  std::weak_ptr<AbstractProduct> weak = item;
  // AddCard has just drawn the current state, so following changes is enough.
  cards.push_back(item->is_purchasing.Changes().Subscribe([this, category, index, weak](bool) {
    if (auto product = weak.lock()) view_->UpdateCard(category, index, MakeCardViewData(*product));
  }));
}

void ShopPresenter::ShowBanner(int index, const BundlePtr& bundle) {
  Banner banner{bundle, std::make_unique<offers::OfferView>(bundle->name, client_)};
  banner.offer->SetupContent(bundle->config);
  // The offer takes the remaining time before data() reads it, so the first drawing already has
  // the right timer.
  banner.offer->Timer(bundle->TimeLeft().Get());
  // The raw offer pointer stays valid when the banner is moved into banners_, since moving a
  // unique_ptr does not move the object it owns. The bundle is held by shared pointer.
  auto data = [bundle, offer = banner.offer.get()] {
    views::BannerViewData d = offer->Data();
    d.purchasing = bundle->is_purchasing.Get();
    return d;
  };
  view_->AddBanner(index, data());
  offers::OfferView* offer = banner.offer.get();
  banner_subscriptions_.Add(bundle->is_purchasing.Changes().Subscribe(
      [this, index, data](bool) { view_->UpdateBanner(index, data()); }));
  banner_subscriptions_.Add(
      bundle->TimeLeft().Changes().Subscribe([this, index, offer, data](int seconds) {
        // The offer is updated before data() is called; in the other order the banner would show
        // the previous second.
        offer->Timer(seconds);
        view_->UpdateBanner(index, data());
      }));
  banners_.push_back(std::move(banner));
}

// Any category other than Tickets gives the coin list, so it does not serve bundles, which have
// their own press handler.
engine::ReactiveCollection<ProductPtr>& ShopPresenter::ListOf(ShopCategory category) {
  return category == ShopCategory::Tickets ? shop_->Tickets() : shop_->Coins();
}

void ShopPresenter::OnCardPressed(ShopCategory category, int index, float x, float y) {
  auto& list = ListOf(category);
  // A press can name a position that the list no longer has, for example index 3 after a rebuild
  // to 3 items. It is ignored.
  if (index < 0 || static_cast<std::size_t>(index) >= list.Count()) return;
  const ProductPtr& item = list[index];
  // A running purchase's button waits and takes no press.
  if (item->is_purchasing.Get()) return;
  // Records where the press happened before the purchase starts, so the overlay has its start
  // position in advance. The overlay is optional.
  if (overlay_) overlay_->StartPosition = engine::Vec3{x, y, 0};
  core::PressBuySignal press{item->product_id};
  bus_->Fire(press);
}

void ShopPresenter::OnBannerBuyPressed(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= banners_.size()) return;
  const BundlePtr& bundle = banners_[index].bundle;
  // As with the cards, a bundle whose purchase is running sends no second buy signal.
  if (bundle->is_purchasing.Get()) return;
  core::PressBuySignal press{bundle->product_id};
  bus_->Fire(press);
}

void ShopPresenter::OnVipRibbonPressed() {
  core::PromoVipSignal open;
  bus_->Fire(open);
}

void ShopPresenter::Dispose() {
  // Makes a repeated Dispose harmless to the view and the subscriptions.
  if (disposed_) return;
  disposed_ = true;
  subscriptions_.Dispose();
  banner_subscriptions_.Dispose();
  // The card subscriptions are not part of subscriptions_, so they have to be disposed here as
  // well.
  for (auto* cards : {&coin_cards_, &ticket_cards_}) {
    for (auto& card : *cards) card.Dispose();
    cards->clear();
  }
  // Comes after banner_subscriptions_.Dispose() because those callbacks use the offers destroyed
  // here.
  banners_.clear();
  view_->SetDelegate(nullptr);
}

}  // namespace store
