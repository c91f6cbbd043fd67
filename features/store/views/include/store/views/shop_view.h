#pragma once
// The shop screen's view: three categories (offer banners, coin packs, ticket packs) in one
// scrolled content, pack cards three to a row, the VIP ribbon; the player's intents out through
// one delegate. Main thread (the frame loop's).

#include <string>
#include <vector>

namespace store::views {

enum class ShopCategory { Bundles = 0, Coins = 1, Tickets = 2 };
enum class CardCurrency { None = 0, Coins = 1, Tickets = 2 };

// What a pack card shows; the presenter decides every field (see MakeCardViewData).
struct ProductCardViewData {
  std::string preview;           // the picture's address
  std::string fallback_preview;  // shown when the picture cannot be loaded
  std::string old_value;         // shown only when `old_value_shown`
  bool old_value_shown = false;
  std::string current_value;
  std::string bonus;  // empty: no bonus
  std::string price;
  bool most_popular = false;
  bool best_deal = false;
  std::string most_popular_text;
  std::string best_deal_text;
  CardCurrency currency = CardCurrency::None;
  bool purchasing = false;  // the button waits and takes no press
  friend bool operator==(const ProductCardViewData&, const ProductCardViewData&) = default;
};

// An offer banner with its configurable texts already filled (see OfferTexts).
struct BannerViewData {
  std::string address;  // the banner template's address
  std::string title;
  std::string amount;
  std::string price;
  std::string old_price;
  bool old_price_shown = false;
  float price_y = 7.2f;  // the price label's vertical position in the template
  std::string discount;
  bool discount_shown = false;
  std::string timer;  // empty: no countdown label
  bool purchasing = false;
  friend bool operator==(const BannerViewData&, const BannerViewData&) = default;
};

class IShopViewDelegate {
 public:
  virtual ~IShopViewDelegate() = default;
  // A card's button, with the card picture's centre on the stage of the flying rewards
  // (reference units from the window's centre, y up).
  virtual void OnCardPressed(ShopCategory category, int index, float x, float y) = 0;
  virtual void OnBannerBuyPressed(int index) = 0;
  virtual void OnVipRibbonPressed() = 0;
};

class IShopView {
 public:
  virtual ~IShopView() = default;
  virtual void SetDelegate(IShopViewDelegate* delegate) = 0;
  virtual void SetTexts(const std::string& bundles_title, const std::string& coins_title,
                        const std::string& tickets_title, const std::string& vip_ribbon) = 0;
  virtual void SetCategoryShown(ShopCategory category, bool shown) = 0;
  // The card at `index` of a pack category (row index / 3), made or taken again from the
  // category's kept rows and cards.
  virtual void AddCard(ShopCategory category, int index, const ProductCardViewData& card) = 0;
  virtual void UpdateCard(ShopCategory category, int index, const ProductCardViewData& card) = 0;
  // Every card of the category back to the pool and every row hidden (kept for reuse).
  virtual void ResetCategory(ShopCategory category) = 0;
  virtual void AddBanner(int index, const BannerViewData& banner) = 0;
  virtual void UpdateBanner(int index, const BannerViewData& banner) = 0;
  virtual void ClearBanners() = 0;
  virtual void SetContentShown(bool shown) = 0;
  virtual void ScrollToTop() = 0;
};

}  // namespace store::views
