#pragma once
// The VIP popup: a card with the crown and title on a ribbon, the benefits with their check
// marks, the three offer tiles, the pulsing purchase button with its shine, the subscription
// note and the policy and terms links; as a VIP the benefits move to the middle under a
// "you are VIP" badge and the offers go. The crown plays every six seconds. Main thread.

#include <QWidget>
#include <array>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "store/views/promo_vip_view.h"

class QPushButton;

namespace kit::ui {
class Card;
class CloseButton;
class RequestButton;
class TextLabel;
}  // namespace kit::ui

namespace store::ui {

class VipOfferTile;
class BenefitRow;
class LinkButton;
class CrownView;
class VipRibbon;

inline constexpr char kVipPurchaseName[] = "vip_purchase";
inline constexpr char kVipBackName[] = "vip_back";
inline constexpr char kVipPolicyName[] = "vip_policy";
inline constexpr char kVipTermsName[] = "vip_terms";

struct PromoVipTimings {
  engine::Seconds crown_interval{6};
  engine::Seconds button_interval{3};
};

class PromoVipWidget : public QWidget, public views::IPromoVipView {
 public:
  explicit PromoVipWidget(engine::TweenManager& tweens, PromoVipTimings timings = {},
                          QWidget* parent = nullptr);
  ~PromoVipWidget() override;

  void SetDelegate(views::IPromoVipViewDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const views::PromoVipTexts& texts) override;
  void SetBenefits(const std::vector<std::string>& benefits) override;
  void ClearTiles() override;
  void ShowTile(views::VipDurationType duration, const views::VipTileTexts& texts) override;
  void SetTileSelected(views::VipDurationType duration, bool selected) override;
  void SetVipActive(bool active) override;
  void SetPurchaseRequesting(bool requesting) override;
  void SetPurchaseEnabled(bool enabled) override;
  void SetCancelSubscriptionShown(bool shown) override;

  VipOfferTile& Tile(views::VipDurationType duration) const;
  QPushButton& PurchaseButton() const;
  bool VipActive() const { return vip_; }
  // How often the crown has played (its loop's steps).
  int CrownPlays() const { return crown_plays_; }
  double CrownScale() const { return crown_scale_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();
  void StartLoops();

  engine::TweenManager& tweens_;
  PromoVipTimings timings_;
  views::IPromoVipViewDelegate* delegate_ = nullptr;
  kit::ui::Card* card_;
  VipRibbon* ribbon_;
  CrownView* crown_;
  std::array<CrownView*, 2> badge_crowns_{};
  kit::ui::CloseButton* back_;
  kit::ui::TextLabel* title_;
  kit::ui::TextLabel* you_are_vip_;
  std::vector<BenefitRow*> benefits_;
  std::array<VipOfferTile*, views::kVipDurationCount> tiles_{};
  std::array<bool, views::kVipDurationCount> offered_{};
  kit::ui::RequestButton* purchase_;
  QWidget* shine_;
  kit::ui::TextLabel* info_;
  LinkButton* policy_;
  LinkButton* terms_;
  LinkButton* cancel_;
  bool vip_ = false;
  int crown_plays_ = 0;
  double crown_scale_ = 1;
  double shine_progress_ = -1;
  engine::Sequence crown_loop_;
  engine::Sequence button_loop_;
  engine::Sequence shine_loop_;
};

}  // namespace store::ui
