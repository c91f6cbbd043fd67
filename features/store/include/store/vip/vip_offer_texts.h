#pragma once
// What an offer tile says, per subscription length: the top line, the price line and the
// bottom line, from the localisation table (English or Russian, whichever is current), and the
// price text of an offer. Frame loop only.

#include <map>
#include <string>

#include "store/vip/vip_subscription.h"

namespace store {

// Week: "most popular" on top, then (with a free trial) "3 days free", a line break and the
// price per week, and "try for free" below; without a trial the price per week and the price.
// Month and year: the "bonus" text with `extra` on top (empty for 0), the price, a line break
// and "per month" or "per year", and the price below.
views::VipTileTexts TileTexts(VipDurationType duration, const std::string& price, int extra,
                              bool free_trial);

// The server's price in the player's currency, in its format ("${0}", "{0}₽"): whole amounts
// without decimals, others with two. Empty when the table has no price in that currency.
std::string ServerPriceText(const std::map<std::string, double>& prices,
                            const std::string& currency_code, const std::string& currency_format);

}  // namespace store
