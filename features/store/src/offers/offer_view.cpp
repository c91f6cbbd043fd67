/*
 * Turns offer parameters into the data of one banner. The constructor sets up components that each
 * write to a label member, SetupContent runs them over the parameters, and Data copies the labels
 * out. Data computes no text itself, so SetupContent and Timer have to run first.
 */
#include "store/offers/offer_view.h"

namespace store::offers {

// The components hold pointers to this object's own labels. The view must therefore stay at one
// address: components handed to a copy would still write to the labels of the original.
OfferView::OfferView(std::string address, std::shared_ptr<core::IClientInfo> client,
                     OfferTemplateSettings settings)
    : settings_(settings), address_(std::move(address)) {
  // The template: which parameter fills which label, and with which format.
  content_.Add(std::make_unique<LocalizableFormatText>(
      "shop/offer_title", "title_term", &title_,
      std::vector<std::shared_ptr<FormatArg>>{std::make_shared<ArgFromParameter>("coins")}));
  content_.Add(std::make_unique<KMBText>("coins", &amount_));
  content_.Add(std::make_unique<FormatText>(
      &price_,
      std::vector<std::shared_ptr<FormatArg>>{std::make_shared<CurrencyArg>("prices", client)},
      "{0}"));
  content_.Add(std::make_unique<FormatText>(
      &old_price_,
      std::vector<std::shared_ptr<FormatArg>>{std::make_shared<CurrencyArg>("old_prices", client)},
      "{0}"));
  content_.Add(std::make_unique<LocalizableFormatText>(
      "shop/offer_discount", "deal_format", &discount_,
      std::vector<std::shared_ptr<FormatArg>>{std::make_shared<ArgFromParameter>("discount")}));
}

void OfferView::SetupContent(const Params& params) {
  // Only string-keyed entries reach the components; the parameters converted from the wire
  // hold no other keys.
  old_price_shown_ = params.is_object() && params.contains("old_prices");
  // Only the presence of the key counts, not its value. Parameters that aren't an object hide the
  // discount.
  discount_shown_ = params.is_object() && params.contains("deal_format");
  content_.Setup(params);
}

void OfferView::Timer(int seconds_left) {
  if (settings_.timer_exists) timer_.text = CountdownText(seconds_left);
}

views::BannerViewData OfferView::Data() const {
  views::BannerViewData data;
  data.address = address_;
  data.title = title_.text;
  data.amount = amount_.text;
  data.price = price_.text;
  data.old_price = old_price_.text;
  data.old_price_shown = old_price_shown_;
  // The price makes room when an old price is shown and is centered otherwise.
  data.price_y = old_price_shown_ ? settings_.price_y_alt : settings_.price_y_centered;
  data.discount = discount_.text;
  data.discount_shown = discount_shown_;
  data.timer = timer_.text;
  return data;
}

}  // namespace store::offers
