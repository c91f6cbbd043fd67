/*
 * Builds the texts of a VIP tile and the price they show. A server price is looked up by currency
 * code, rounded to text and put into the currency format. The tile then combines such a price with
 * translated terms according to the duration.
 */
#include "store/vip/vip_offer_texts.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"

namespace store {
namespace {

std::string T(std::string_view term) {
  return core::LocalizationManager::GetTranslation(term);
}

std::string Format(const std::string& format, std::string argument) {
  const std::vector<std::string> arguments{std::move(argument)};
  // A format that can't be filled gives an empty text instead of an error.
  return core::TryFormatComposite(format, arguments).value_or(std::string());
}

}  // namespace

views::VipTileTexts TileTexts(VipDurationType duration, const std::string& price, int extra,
                              bool free_trial) {
  switch (duration) {
    case VipDurationType::Week:
      if (free_trial)
        return {T("most_popular"), T("3_days_free") + "\n" + price + T("p_week"), T("try_fo_free")};
      return {T("most_popular"), price + "\n" + T("p_week"), price};
    case VipDurationType::Month:
    case VipDurationType::Year: {
      // An extra of 20 puts "20" into the bonus term, while zero or less leaves the text empty.
      std::string special = extra > 0 ? Format(T("bonus"), std::to_string(extra)) : std::string();
      const char* per = duration == VipDurationType::Month ? "p_month" : "p_year";
      return {std::move(special), price + "\n" + T(per), price};
    }
  }
  return {};
}

std::string ServerPriceText(const std::map<std::string, double>& prices,
                            const std::string& currency_code, const std::string& currency_format) {
  const auto found = prices.find(currency_code);
  if (found == prices.end()) return {};
  const double amount = found->second;
  char number[32];
  // Amounts that two decimals would show as whole lose them: 498.997 gives "499", but 4.99 stays
  // "4.99".
  if (std::abs(amount - std::round(amount)) < 0.005) {
    std::snprintf(number, sizeof number, "%.0f", amount);
  } else {
    std::snprintf(number, sizeof number, "%.2f", amount);
  }
  return Format(currency_format, number);
}

}  // namespace store
