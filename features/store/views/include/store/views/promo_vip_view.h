#pragma once
// The VIP popup's view: the offer tiles (one per subscription length), the benefits, the VIP
// state and the purchase button in; the player's presses out. Frame loop only.

#include <string>
#include <vector>

namespace store::views {

// The subscription lengths, as the shop settings number them.
enum class VipDurationType { Week = 0, Month = 1, Year = 2 };
inline constexpr int kVipDurationCount = 3;

// The three lines of an offer tile, in the player's language.
struct VipTileTexts {
  std::string special;  // the top line; may be empty
  std::string middle;   // may hold a line break
  std::string bottom;

  friend bool operator==(const VipTileTexts&, const VipTileTexts&) = default;
};

// The popup's fixed texts, in the player's language.
struct PromoVipTexts {
  std::string title;
  std::string you_are_vip;
  std::string purchase;  // the purchase button's caption
  std::string subscription_info;
  std::string privacy_policy;
  std::string terms;
  std::string cancel_subscription;
};

class IPromoVipViewDelegate {
 public:
  virtual ~IPromoVipViewDelegate() = default;
  virtual void OnBack() = 0;
  virtual void OnPurchase() = 0;
  virtual void OnCancelSubscription() = 0;
  // Any click on a tile, selected or not.
  virtual void OnTileClicked(VipDurationType duration) = 0;
  virtual void OnPrivacyPolicy() = 0;
  virtual void OnTerms() = 0;
};

class IPromoVipView {
 public:
  virtual ~IPromoVipView() = default;
  virtual void SetDelegate(IPromoVipViewDelegate* delegate) = 0;
  virtual void SetTexts(const PromoVipTexts& texts) = 0;
  // One text per benefit row; a row with an empty text shows no check mark.
  virtual void SetBenefits(const std::vector<std::string>& benefits) = 0;
  // Hides every tile (the offers are being rebuilt).
  virtual void ClearTiles() = 0;
  virtual void ShowTile(VipDurationType duration, const VipTileTexts& texts) = 0;
  // A change of selection animates (the frame fades, the tile jumps); an equal one does not.
  virtual void SetTileSelected(VipDurationType duration, bool selected) = 0;
  // The benefits as active, the "you are VIP" badge and no offers; or the offers.
  virtual void SetVipActive(bool active) = 0;
  // Requesting: a spinner in place of the caption, not pressable.
  virtual void SetPurchaseRequesting(bool requesting) = 0;
  virtual void SetPurchaseEnabled(bool enabled) = 0;
  virtual void SetCancelSubscriptionShown(bool shown) = 0;
};

}  // namespace store::views
