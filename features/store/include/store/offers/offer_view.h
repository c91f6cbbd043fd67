#pragma once
// An offer banner's content: the template's configurable texts set up from the banner's
// parameters, the old price and the discount badge shown by the keys the parameters hold, and
// the countdown label. The desktop build has one template for every address (the offer's
// title, amount, price, old price, discount and countdown). Frame loop only.

#include <memory>
#include <string>

#include "core/settings/client_info.h"
#include "store/offers/offer_texts.h"
#include "store/views/shop_view.h"

namespace store::offers {

struct OfferTemplateSettings {
  float price_y_centered = 7.2f;
  float price_y_alt = -9.2f;
  bool timer_exists = true;
};

class OfferView {
 public:
  OfferView(std::string address, std::shared_ptr<core::IClientInfo> client,
            OfferTemplateSettings settings = {});
  // Its components point at its own labels, so it is neither copied nor moved.
  OfferView(const OfferView&) = delete;
  OfferView& operator=(const OfferView&) = delete;

  void SetupContent(const Params& params);
  void Timer(int seconds_left);
  views::BannerViewData Data() const;

 private:
  OfferTemplateSettings settings_;
  std::string address_;
  TextSlot title_, amount_, price_, old_price_, discount_, timer_;
  bool old_price_shown_ = false;
  bool discount_shown_ = false;
  ConfigurableContent content_;
};

}  // namespace store::offers
