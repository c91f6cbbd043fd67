#pragma once
// The shop screen: the VIP ribbon, then the offer banners in a snapping carousel (page dots
// below, arrows at the sides), the coin packs and the ticket packs, each pack a card three to a
// row, in one content that scrolls by dragging and by the wheel
// between the lobby's top and bottom bars. Cards and rows are kept when a category is reset and
// taken again at the next rebuild. Passive: every text and state comes from the presenter,
// presses go to the delegate. Main thread (the frame loop's).

#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/logo/logo_animation.h"
#include "kit/ui/scroll/drag_scroll.h"
#include "store/views/shop_rows.h"
#include "store/views/shop_view.h"

namespace kit::ui {
class TextLabel;
class RequestButton;
class CarouselCategoryWidget;
}  // namespace kit::ui

namespace store::ui {

class ProductCardWidget;
class OfferBannerWidget;
class VipRibbonWidget;

class ShopWidget final : public QWidget, public views::IShopView {
 public:
  // The frame loop and the tween manager outlive the widget.
  ShopWidget(engine::FrameLoop& loop, engine::TweenManager& tweens, QWidget* parent = nullptr);
  ~ShopWidget() override;

  void SetDelegate(views::IShopViewDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const std::string& bundles_title, const std::string& coins_title,
                const std::string& tickets_title, const std::string& vip_ribbon) override;
  void SetCategoryShown(views::ShopCategory category, bool shown) override;
  void AddCard(views::ShopCategory category, int index,
               const views::ProductCardViewData& card) override;
  void UpdateCard(views::ShopCategory category, int index,
                  const views::ProductCardViewData& card) override;
  void ResetCategory(views::ShopCategory category) override;
  void AddBanner(int index, const views::BannerViewData& banner) override;
  void UpdateBanner(int index, const views::BannerViewData& banner) override;
  void ClearBanners() override;
  void SetContentShown(bool shown) override;
  void ScrollToTop() override { SetScrollOffset(0); }

  // For tests: the scroll offset in units and its largest value, a card, a banner, the rows.
  double ScrollOffset() const { return offset_; }
  void SetScrollOffset(double offset);
  double MaxScrollOffset() const;
  ProductCardWidget* Card(views::ShopCategory category, int index) const;
  OfferBannerWidget* Banner(int index) const;
  VipRibbonWidget* Ribbon() const { return ribbon_; }
  kit::ui::CarouselCategoryWidget& Offers() const { return *offers_; }
  const views::ShopCategoryRows& Rows(views::ShopCategory category) const;
  // Whether the screen draws its own backdrop (alone), or the lobby's shows through it.
  void SetBackdrop(bool drawn) { backdrop_ = drawn; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Category {
    kit::ui::TextLabel* title = nullptr;
    bool shown = false;
    views::ShopCategoryRows rows;
    std::vector<ProductCardWidget*> cards;  // in use, by index
    std::vector<ProductCardWidget*> pool;   // hidden, for the next rebuild
  };
  Category& Of(views::ShopCategory category);
  const Category& Of(views::ShopCategory category) const;
  QRect ListRect() const;
  void Place();
  // The carousel takes the banners again in their reply order.
  void RefillOffers();

  engine::TweenManager& tweens_;
  views::IShopViewDelegate* delegate_ = nullptr;
  QWidget* viewport_;
  QWidget* content_;
  VipRibbonWidget* ribbon_;
  kit::ui::CarouselCategoryWidget* offers_;
  std::array<Category, 3> categories_;
  std::vector<OfferBannerWidget*> banners_;
  double offset_ = 0;
  double content_height_ = 0;  // units
  bool backdrop_ = true;
  kit::ui::DragScroll scroll_;
  bool moved_ = false;  // the list was dragged since the last press
  double press_offset_ = 0;
};

// One pack card: the picture, the amount (and the former amount crossed out), the bonus, the
// promo ribbon and the price button with its loader.
class ProductCardWidget final : public QWidget {
 public:
  ProductCardWidget(engine::TweenManager& tweens, QWidget* parent);
  void Show(const views::ProductCardViewData& data);
  const views::ProductCardViewData& Data() const { return data_; }
  QWidget* Button() const;
  // The picture's centre in `to`'s coordinates (`to` an ancestor).
  QPoint PictureCentre(const QWidget* to) const;
  std::function<void()> on_press;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF PictureRect() const;
  views::ProductCardViewData data_;
  kit::ui::RequestButton* button_;
};

// An offer banner: its title, amount, price (with the old price crossed out), discount badge
// and countdown, and its buy button with its loader.
class OfferBannerWidget final : public QWidget {
 public:
  OfferBannerWidget(engine::TweenManager& tweens, QWidget* parent);
  void Show(const views::BannerViewData& data);
  const views::BannerViewData& Data() const { return data_; }
  QWidget* Button() const;
  std::function<void()> on_press;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  views::BannerViewData data_;
  kit::ui::RequestButton* button_;
};

// The golden VIP ribbon with its crown; a press opens the VIP popup. While it plays, a shine
// sweeps across it and the crown hops every `crown_interval`; the shop plays it while its
// content is shown.
class VipRibbonWidget final : public QWidget {
 public:
  VipRibbonWidget(engine::TweenManager& tweens, QWidget* parent,
                  engine::Seconds crown_interval = engine::Seconds(6));
  ~VipRibbonWidget() override;
  void SetText(const QString& text);
  void PlayAnimation();
  void StopAnimations();
  bool IsPlaying() const { return crown_loop_.IsActive(); }
  // How often the crown has hopped, its height in units, and the shine's place (0 to 1 across
  // the ribbon; below 0 when none).
  int CrownHops() const { return crown_hops_; }
  float CrownLift() const;
  double Shine() const { return shine_; }
  std::function<void()> on_press;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  engine::TweenManager& tweens_;
  engine::Seconds crown_interval_;
  std::unique_ptr<kit::logo::CrownAnimation> crown_;
  engine::Sequence crown_loop_;
  engine::Tween shine_sweep_;
  double shine_ = -1;
  int crown_hops_ = 0;
  QString text_;
};

}  // namespace store::ui
