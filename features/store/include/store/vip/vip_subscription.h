#pragma once
// The VIP popup's model: the subscription offers as shown (rebuilt on every opening), whether
// a purchase is under way, and whether a running subscription renews (nothing sets it yet, so
// the cancel button stays hidden). Frame loop only.

#include <map>
#include <memory>
#include <string>

#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"
#include "store/views/promo_vip_view.h"

namespace store {

using views::VipDurationType;

// One subscription offer.
struct VipProduct {
  std::string product_id;
  VipDurationType duration = VipDurationType::Week;
  int extra = 0;  // a bonus shown on the month and year offers when above 0
  std::map<std::string, double> prices;
  bool free_trial = false;  // the week offer starts with its free days
  std::string localized_price;
  engine::ReactiveProperty<bool> is_selected{false};
};

class IVipSubscription {
 public:
  virtual ~IVipSubscription() = default;
  virtual engine::ReactiveCollection<std::shared_ptr<VipProduct>>& Products() = 0;
  virtual engine::ReactiveProperty<bool>& IsPurchasing() = 0;
  virtual engine::ReactiveProperty<bool>& SubscriptionWillRenew() = 0;
};

class VipSubscription final : public IVipSubscription {
 public:
  engine::ReactiveCollection<std::shared_ptr<VipProduct>>& Products() override { return products_; }
  engine::ReactiveProperty<bool>& IsPurchasing() override { return is_purchasing_; }
  engine::ReactiveProperty<bool>& SubscriptionWillRenew() override { return will_renew_; }

 private:
  engine::ReactiveCollection<std::shared_ptr<VipProduct>> products_;
  engine::ReactiveProperty<bool> is_purchasing_{false};
  engine::ReactiveProperty<bool> will_renew_{false};
};

// The first selected offer, or null.
std::shared_ptr<VipProduct> SelectedProduct(IVipSubscription& subscription);

}  // namespace store
